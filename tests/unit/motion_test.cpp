/*
 * Checks the maths behind animation: springs, easing curves, keyframe tracks and the knob sets
 * that combine several animated values. SpringMotion and KeyframeTrack are asked for values by
 * elapsed seconds from zero, while AnimatedValue and the knobs take absolute times of a clock.
 * That clock is a VirtualClock moved by hand, so no test waits in real time and the expected
 * numbers can be worked out on paper. The later tests cover delayed steps, which run as the clock
 * advances and depend on which sequence is current and on their owner still existing.
 */
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "ui/island/IslandKnobs.h"
#include "ui/motion/AnimatedValue.h"
#include "ui/motion/Keyframes.h"
#include "ui/motion/Knobs.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using ui::AnimatedValue;
using ui::Ease;
using ui::Keyframe;
using ui::KeyframeTrack;
using ui::Motion;
using ui::Spring;
using ui::SpringMotion;

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once per row. Keep the two names matched, and
// keep each QFETCH in step with its column's name and type. Because this Q_OBJECT class lives in a
// .cpp, its .moc file has to be included at the end.
class MotionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void springSettlesOnTarget_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::addColumn<double>("velocity");
        // The rows cover the three shapes a spring's motion can take: damping below 1 swings,
        // exactly 1 is critical, above 1 creeps in. The thrown rows add a starting velocity, and a
        // negative one first moves away from the target at 100.
        QTest::newRow("size spring") << 0.45 << 0.78 << 0.0;
        QTest::newRow("arrive spring") << 0.5 << 0.68 << 0.0;
        QTest::newRow("bouncy, thrown away") << 0.32 << 0.6 << -400.0;
        QTest::newRow("critical") << 0.3 << 1.0 << 0.0;
        QTest::newRow("critical, thrown") << 0.3 << 1.0 << 300.0;
        QTest::newRow("overdamped") << 0.4 << 1.6 << 0.0;
        QTest::newRow("overdamped, thrown") << 0.4 << 1.6 << -250.0;
    }
    void springSettlesOnTarget()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        QFETCH(double, velocity);
        const SpringMotion motion({ response, damping }, 0, velocity, 100);
        QCOMPARE(motion.value(0), 0.0);
        QVERIFY(qAbs(motion.velocity(0) - velocity) < 1e-9);
        // settleTime takes a tolerance in the units of the value, here 0.1 on a trip from 0 to
        // 100. It must give the time after which the spring stays inside that band, not the first
        // crossing, so the loop samples three more seconds in steps of 10 ms.
        const double settled = motion.settleTime(0.1);
        QVERIFY(settled > 0 && settled < 10);
        for (double t = settled; t < settled + 3; t += 0.01)
            QVERIFY2(qAbs(motion.value(t) - 100) <= 0.1, qPrintable(QString::number(t)));
    }

    void underdampedOvershootMatchesTheClosedForm_data()
    {
        QTest::addColumn<double>("damping");
        QTest::newRow("0.78") << 0.78;
        QTest::newRow("0.68") << 0.68;
        QTest::newRow("0.3") << 0.3;
    }
    void underdampedOvershootMatchesTheClosedForm()
    {
        QFETCH(double, damping);
        const double response = 0.45;
        const SpringMotion motion({ response, damping }, 0, 0, 1);
        // From rest the first peak comes half a damped period in, at 1 + e^(-pi z / sqrt(1 - z^2)).
        const double omega = 2 * std::numbers::pi / response;
        // With damping 0.78 the root is about 0.626, so the peak comes at 0.225 / 0.626, about
        // 0.36 s, and reaches about 1.02. With damping 0.3 it comes at about 0.24 s and reaches
        // about 1.37.
        const double peakAt = std::numbers::pi / (omega * std::sqrt(1 - damping * damping));
        const double expected = 1 + std::exp(-std::numbers::pi * damping / std::sqrt(1 - damping * damping));
        QVERIFY(qAbs(motion.value(peakAt) - expected) < 1e-9);
        double highest = 0;
        for (double t = 0; t < 3; t += 0.001)
            highest = std::max(highest, motion.value(t));
        // Sampling every millisecond can miss the peak by half a millisecond. For damping 0.3, the
        // sharpest peak here, that costs about 9e-6, just within 1e-5, so a coarser step would
        // need a wider tolerance.
        QVERIFY(qAbs(highest - expected) < 1e-5);
    }

    void undampedPeriodIsTheResponse()
    {
        // Without damping the motion is a pure cosine around the target 0, starting at 10. A full
        // response of 0.6 s brings it back to 10, and half of it, 0.3 s, puts it at -10.
        const SpringMotion motion({ 0.6, 0 }, 10, 0, 0);
        QVERIFY(qAbs(motion.value(0.6) - 10) < 1e-9);
        QVERIFY(qAbs(motion.value(0.3) + 10) < 1e-9);
    }

    void dampedAtOrAboveCriticalNeverOvershoots_data()
    {
        QTest::addColumn<double>("damping");
        QTest::newRow("critical") << 1.0;
        QTest::newRow("overdamped") << 1.5;
    }
    void dampedAtOrAboveCriticalNeverOvershoots()
    {
        QFETCH(double, damping);
        const SpringMotion motion({ 0.45, damping }, 0, 0, 1);
        double previous = 0;
        for (double t = 0; t < 5; t += 0.005) {
            const double value = motion.value(t);
            QVERIFY(value <= 1 + 1e-12);
            // Checking against the previous sample proves a steady rise, which the upper bound
            // alone would not. The 1e-12 leaves room for rounding once the value is almost at 1.
            QVERIFY(value >= previous - 1e-12);
            previous = value;
        }
        QVERIFY(previous > 0.999);
    }

    void curves_data()
    {
        QTest::addColumn<int>("ease");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("expected");
        const struct {
            const char* name;
            Ease ease;
            // The curves are cubic: in gives 0.5 cubed, 0.125, and out mirrors it as 1 - 0.125 =
            // 0.875.
            double half;
        } curves[] = { { "linear", Ease::linear, 0.5 }, { "in", Ease::in, 0.125 }, { "out", Ease::out, 0.875 },
            { "in-out", Ease::inOut, 0.5 } };
        for (const auto& c : curves) {
            QTest::addRow("%s at 0", c.name) << int(c.ease) << 0.0 << 0.0;
            QTest::addRow("%s at 0.5", c.name) << int(c.ease) << 0.5 << c.half;
            QTest::addRow("%s at 1", c.name) << int(c.ease) << 1.0 << 1.0;
            // Fractions outside 0 to 1 are held at the ends, so a late or early frame cannot shoot
            // past the start or target.
            QTest::addRow("%s before", c.name) << int(c.ease) << -0.5 << 0.0;
            QTest::addRow("%s after", c.name) << int(c.ease) << 1.5 << 1.0;
        }
        // At one half, linear and in-out both give 0.5. A quarter tells them apart: 4 * 0.25 cubed
        // is 0.0625, where linear would give 0.25.
        QTest::newRow("in-out at a quarter") << int(Ease::inOut) << 0.25 << 0.0625;
    }
    void curves()
    {
        QFETCH(int, ease);
        QFETCH(double, fraction);
        QFETCH(double, expected);
        QVERIFY(qAbs(ui::eased(Ease(ease), fraction) - expected) < 1e-12);
    }

    void curveOverItsDuration()
    {
        core::VirtualClock clock(100);
        AnimatedValue value(clock, 10);
        value.animate(20, Motion::easeOut(0.4));
        QCOMPARE(value.valueAt(100), 10.0);
        // Halfway through the 0.4 s, ease-out has covered 0.875 of the way from 10 to 20, which is
        // 18.75.
        QVERIFY(qAbs(value.valueAt(100.2) - 18.75) < 1e-9);
        QCOMPARE(value.valueAt(100.4), 20.0);
        QVERIFY(value.movingAt(100.39));
        // The end time itself already counts as still, so a caller that stops drawing there has
        // the final value.
        QVERIFY(!value.movingAt(100.4));
        clock.advance(0.2);
        QVERIFY(qAbs(value.value() - 18.75) < 1e-9);
    }

    void retargetKeepsValueAndVelocity_data()
    {
        QTest::addColumn<bool>("fromSpring");
        QTest::newRow("spring to spring") << true;
        QTest::newRow("curve to spring") << false;
    }
    void retargetKeepsValueAndVelocity()
    {
        QFETCH(bool, fromSpring);
        core::VirtualClock clock(50);
        AnimatedValue value(clock, 0);
        value.animate(100, fromSpring ? Motion::springy(ui::kSizeSpring) : Motion::easeInOut(0.5));
        clock.advance(0.12);
        const double before = value.value();
        const double speed = value.velocityAt(clock.now());
        // Guards the checks below: a value at rest would pass them without proving anything. The
        // curve has covered 0.24 of its time here, so it stands at 4 * 0.24 cubed * 100, about
        // 5.5, just above the limit.
        QVERIFY(before > 5 && speed > 1);
        value.animate(-50, Motion::springy(ui::kArriveSpring));
        QVERIFY(qAbs(value.value() - before) < 1e-9);
        QVERIFY(qAbs(value.velocityAt(clock.now()) - speed) < 1e-6);
        // Still heading up for a moment, then turning towards the new target.
        QVERIFY(value.valueAt(clock.now() + 0.01) > before);
        QVERIFY(qAbs(value.valueAt(clock.now() + 5) + 50) < 1e-6);
    }

    void stillnessIsKnown()
    {
        core::VirtualClock clock(0);
        AnimatedValue value(clock, 1);
        QVERIFY(!value.movingAt(0));
        value.animate(2, Motion::springy(0.45, 0.78));
        QVERIFY(value.movingAt(0.3));
        QVERIFY(value.endsAt() > 0.45 && value.endsAt() < 3);
        QVERIFY(!value.movingAt(value.endsAt()));
        // The spring only approaches its target, so at endsAt the value must land on 2 itself and
        // not on something near it.
        QCOMPARE(value.valueAt(value.endsAt()), 2.0);
        // set() drops the running spring at once. Time 0 lay inside that motion, yet it now reads
        // as still.
        value.set(5);
        QVERIFY(!value.movingAt(0));
        QCOMPARE(value.value(), 5.0);
    }

    void keyframes_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("expected");
        QTest::newRow("rest") << 0.0 << 0.0;
        QTest::newRow("half of the first") << 0.03 << 1.0;
        QTest::newRow("first reached") << 0.06 << 2.0;
        QTest::newRow("between") << 0.09 << 0.0;
        QTest::newRow("second reached") << 0.12 << -2.0;
        QTest::newRow("sixth reached") << 0.36 << -2.0;
        QTest::newRow("back at rest") << 0.40 << 0.0;
        QTest::newRow("long after") << 3.0 << 0.0;
    }
    void keyframes()
    {
        QFETCH(double, elapsed);
        QFETCH(double, expected);
        QList<Keyframe> frames;
        // Six swings of 0.06 s alternate between 2 and -2, ending on -2 because the last index, 5,
        // is odd. The closing 0.04 s brings the total to 0.40 s. Each frame starts from the value
        // the one before it reached, so 0.09 s is midway from 2 to -2, at 0.
        for (int i = 0; i < 6; ++i)
            frames.append(Keyframe::linear(i % 2 ? -2 : 2, 0.06));
        frames.append(Keyframe::linear(0, 0.04));
        const KeyframeTrack jiggle(0, frames);
        QVERIFY(qAbs(jiggle.duration() - 0.40) < 1e-9);
        QVERIFY(qAbs(jiggle.valueAt(elapsed) - expected) < 1e-9);
    }

    void springKeyframeSettlesAfterItsDuration()
    {
        const KeyframeTrack tap(1, { Keyframe::cubic(0.97, 0.07), Keyframe::spring(1, 0.35, 0.3) });
        QCOMPARE(tap.valueAt(0), 1.0);
        QVERIFY(qAbs(tap.valueAt(0.035) - 0.985) < 1e-9);
        QVERIFY(qAbs(tap.valueAt(0.07) - 0.97) < 1e-9);
        // The two frames add up to 0.07 + 0.35 = 0.42 s, which is a lower bound, since a spring
        // may need longer to settle.
        QVERIFY(tap.duration() >= 0.42);
        QVERIFY(tap.valueAt(0.07 + 0.175 / 2) > 0.97);
        QCOMPARE(tap.valueAt(tap.duration()), 1.0);
        // One millisecond before the end the track is already within 0.001 of its target, so
        // landing on it makes no visible jump.
        QVERIFY(qAbs(tap.valueAt(tap.duration() - 0.001) - 1) < 1e-3);
    }

    void holdKeepsTheValue()
    {
        const KeyframeTrack red(0, { Keyframe::linear(1, 0.08), Keyframe::hold(0.3), Keyframe::linear(0, 0.5) });
        QCOMPARE(red.valueAt(0.2), 1.0);
        QCOMPARE(red.valueAt(0.38), 1.0);
        // The fade starts at 0.08 + 0.3 = 0.38 s and lasts 0.5 s, so 0.63 s is its middle.
        QVERIFY(qAbs(red.valueAt(0.63) - 0.5) < 1e-9);
        QVERIFY(qAbs(red.duration() - 0.88) < 1e-9);
    }

    void aNewerSequenceDropsTheOlderOnesSteps()
    {
        core::VirtualClock clock(10);
        QStringList log;
        {
            ui::Knobs knobs(clock, 1, 0);
            // begin() starts a sequence and returns its number. A step queued with afterIfCurrent
            // runs only if that number is still the newest when it falls due, while after() runs
            // regardless of newer sequences.
            const int first = knobs.begin();
            knobs.afterIfCurrent(0.12, first, [&] { log.append("old guarded"); });
            knobs.after(0.12, [&] { log.append("unguarded"); });
            clock.advance(0.05);
            const int second = knobs.begin();
            QCOMPARE(second, first + 1);
            knobs.afterIfCurrent(0.65, second, [&] { log.append("new guarded"); });
            clock.advance(1);
            QCOMPARE(log, QStringList({ "unguarded", "new guarded" }));

            // This step falls due after the block has destroyed the knobs, and must then not run.
            // The clock and the log are declared outside the block so that they outlive it.
            knobs.after(0.5, [&] { log.append("outlived"); });
        }
        clock.advance(1);
        QCOMPARE(log.size(), 2);
    }

    void knobsTellWhenTheyAreStill()
    {
        core::VirtualClock clock(0);
        ui::IslandKnobs knobs(clock, 0.3, -30);
        QCOMPARE(knobs.scale.value(), 0.3);
        QCOMPARE(knobs.dy.value(), -30.0);
        QCOMPARE(knobs.phase(), ui::IslandPhase::hidden);
        QVERIFY(!knobs.movingAt(0));
        QSignalSpy changed(&knobs, &ui::Knobs::changed);
        knobs.to(knobs.op, 1, Motion::easeIn(0.3));
        knobs.setPhase(ui::IslandPhase::shown, Motion::springy(ui::kArriveSpring));
        // Each call announces itself once, even though both motions start at the same clock time.
        QCOMPARE(changed.count(), 2);
        QVERIFY(knobs.movingAt(0.25));
        // stillFrom() has to wait for the slowest knob: the opacity curve is over at 0.3 s, but
        // the arrival spring takes longer.
        QVERIFY(knobs.stillFrom() > 0.5);
        QCOMPARE(knobs.appearOpacity.valueAt(knobs.stillFrom()), 1.0);
        QCOMPARE(knobs.appearScale.valueAt(knobs.stillFrom()), 1.0);
        // The arrival overshoots its full size a little.
        double highest = 0;
        for (double t = 0; t < 1; t += 0.005)
            highest = std::max(highest, knobs.appearScale.valueAt(t));
        QVERIFY(highest > 1.01 && highest < 1.1);
    }
};

VANTORO_TEST(MotionTest, QCoreApplication)
#include "motion_test.moc"
