/*
 * Drives the glow's controller through mode changes, switching on and off, and ripples, then
 * checks the model it updates and the fades it asks of its window. Every test but the last uses a
 * fake window that keeps a fade's completion callback until the test runs it, so the test decides
 * when a fade ends. The last test puts the controller on the real panel instead, where advancing
 * the virtual clock is what finishes a fade.
 */
#include "FakeGlowWindow.h"

#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeOverlays.h"
#include "platform/fake/FakeWorkspace.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/GlowPanel.h"
#include "ui/motion/FrameTicker.h"

#include <QtTest>

using ui::GlowMode;

namespace {

// Members are built in declaration order: the controller takes the clock, workspace and window,
// and model is bound to what the controller returns, so both must stay below what they use.
struct Glow {
    core::VirtualClock clock { 500 };
    platform::fake::FakeWorkspace workspace;
    FakeGlowWindow window;
    ui::GlowController controller { clock, workspace, window };
    ui::GlowModel& model = controller.model();
};

// The glow on its real panel, whose fades run on the virtual clock.
struct GlowOnPanel {
    core::VirtualClock clock { 500 };
    platform::fake::FakeWorkspace workspace;
    platform::fake::FakeOverlays overlays;
    ui::FrameTicker ticker { clock };
    ui::GlowPanel panel { clock, workspace, overlays, ticker };
    ui::GlowController controller { clock, workspace, panel };

    // The panel must exist before the controller that is built on it, so it can be handed the
    // controller's model only here, once both are there.
    GlowOnPanel() { panel.watch(controller.model()); }
};

} // namespace

class GlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weightCrossFades_data()
    {
        QTest::addColumn<double>("after");
        QTest::addColumn<double>("calm");
        QTest::addColumn<double>("thinking");
        QTest::newRow("at the change") << 0.0 << 1.0 << 0.0;
        QTest::newRow("halfway") << 0.3 << 0.5 << 0.5;
        // The cross-fade takes 0.6 s and eases in and out as 3p² − 2p³. After 0.1 s, p = 1/6,
        // which gives 3/36 − 2/216 = 0.0740740…; the old mode keeps the rest, so the two weights
        // add up to 1.
        QTest::newRow("a sixth") << 0.1 << 1 - 0.07407407407407407 << 0.07407407407407407;
        QTest::newRow("done") << 0.6 << 0.0 << 1.0;
        QTest::newRow("long after") << 5.0 << 0.0 << 1.0;
    }
    void weightCrossFades()
    {
        QFETCH(double, after);
        QFETCH(double, calm);
        QFETCH(double, thinking);
        Glow glow;
        glow.controller.setActive(true);
        QCOMPARE(ui::weight(glow.model, GlowMode::calm, glow.clock.now()), 1.0);
        glow.controller.setMode(GlowMode::thinking);
        const double t = glow.clock.now() + after;
        QVERIFY(qAbs(ui::weight(glow.model, GlowMode::calm, t) - calm) < 1e-9);
        QVERIFY(qAbs(ui::weight(glow.model, GlowMode::thinking, t) - thinking) < 1e-9);
        QCOMPARE(ui::weight(glow.model, GlowMode::done, t), 0.0);
    }

    // The model remembers just one previous mode. A change 0.2 s into calm → thinking makes
    // thinking the previous mode at full weight, though it had reached only about 0.26, and calm's
    // remaining share drops to 0 at once.
    void aQuickSecondChangeDropsTheFirstMode()
    {
        Glow glow;
        glow.controller.setActive(true);
        glow.controller.setMode(GlowMode::thinking);
        glow.clock.advance(0.2);
        glow.controller.setMode(GlowMode::done);
        const double t = glow.clock.now();
        QCOMPARE(ui::weight(glow.model, GlowMode::calm, t), 0.0);
        QCOMPARE(ui::weight(glow.model, GlowMode::thinking, t), 1.0);
        QCOMPARE(ui::weight(glow.model, GlowMode::done, t), 0.0);
        QCOMPARE(glow.model.prevMode(), GlowMode::thinking);
    }

    void sameModeChangesNothing()
    {
        Glow glow;
        glow.controller.setActive(true);
        const double before = glow.model.modeAt();
        // Time has to pass first; otherwise a modeAt written again by setMode would equal the old
        // one and the test could not tell.
        glow.clock.advance(1);
        glow.controller.setMode(GlowMode::calm);
        QCOMPARE(glow.model.modeAt(), before);
    }

    void switchingOnResetsAndFadesIn()
    {
        Glow glow;
        glow.controller.setActive(true);
        glow.controller.setMode(GlowMode::error);
        // Switching on again without switching off in between still starts over: the error mode is
        // forgotten and a fade to 1 is requested.
        glow.controller.setActive(true);
        QCOMPARE(glow.model.mode(), GlowMode::calm);
        QCOMPARE(glow.model.prevMode(), GlowMode::calm);
        // A change time far in the past means the cross-fade counts as long finished, so calm
        // shows at full weight from the first frame.
        QCOMPARE(glow.model.modeAt(), -10.0);
        QVERIFY(glow.model.active());
        QVERIFY(glow.window.onScreen);
        QCOMPARE(glow.window.shownFrame, QRectF(0, 0, 1440, 900));
        QCOMPARE(glow.window.fades.last().alpha, 1.0);
        QCOMPARE(glow.window.fades.last().seconds, 0.5);
    }

    void switchingOffFadesByMode_data()
    {
        QTest::addColumn<GlowMode>("mode");
        QTest::addColumn<double>("seconds");
        QTest::newRow("calm") << GlowMode::calm << 0.6;
        QTest::newRow("thinking") << GlowMode::thinking << 0.6;
        QTest::newRow("done") << GlowMode::done << 1.1;
        QTest::newRow("error") << GlowMode::error << 1.1;
    }
    void switchingOffFadesByMode()
    {
        QFETCH(GlowMode, mode);
        QFETCH(double, seconds);
        Glow glow;
        glow.controller.setActive(true);
        // Ends the fade-in, so the completion run further down belongs to the fade-out.
        glow.window.completeFade();
        glow.controller.setMode(mode);
        glow.controller.setActive(false);
        QCOMPARE(glow.window.fades.last().seconds, seconds);
        QVERIFY(glow.model.active()); // until the fade completes
        glow.window.completeFade();
        QVERIFY(!glow.model.active());
        QVERIFY(!glow.window.onScreen);
    }

    void switchingOnDuringTheFadeOutKeepsTheGlow()
    {
        Glow glow;
        glow.controller.setActive(true);
        glow.window.completeFade();
        glow.controller.setActive(false);
        // Takes the fade-out's completion away from the window and leaves it empty, so that it can
        // be run late, after the glow has been switched on again. A stale completion like this
        // must not clear the model or take the window off the screen.
        std::function<void()> fadeOutDone = std::exchange(glow.window.pendingDone, {});
        glow.controller.setActive(true);
        glow.window.completeFade(); // back to 1
        fadeOutDone();
        QVERIFY(glow.model.active());
        QVERIFY(glow.window.onScreen);
    }

    void noScreenNoGlow()
    {
        Glow glow;
        // Without a screen there is nowhere to show the glow: the switch-on leaves the model
        // inactive and requests no fade.
        glow.window.screen.reset();
        glow.controller.setActive(true);
        QVERIFY(!glow.model.active());
        QVERIFY(glow.window.fades.isEmpty());
    }

    void ripplesLiveForPointEightSeconds()
    {
        Glow glow;
        glow.controller.ripple(QPointF(10, 10));
        QVERIFY(glow.model.ripples().isEmpty()); // off: not recorded

        glow.controller.setActive(true);
        glow.controller.ripple(QPointF(100, 200));
        glow.clock.advance(0.5);
        glow.controller.ripple(QPointF(2000, 50)); // another display: outside the overlay
        QCOMPARE(glow.model.ripples().size(), 2);
        QCOMPARE(glow.model.ripples()[0].at, QPointF(100, 200));
        QCOMPARE(glow.model.ripples()[1].t0, glow.clock.now());
        // The first ripple is now 0.5 + 0.3 = 0.8 s old and must be gone; the second is 0.3 s old
        // and stays.
        glow.clock.advance(0.3);
        QCOMPARE(glow.model.ripples().size(), 1);
        QCOMPARE(glow.model.ripples()[0].at, QPointF(2000, 50));
        // Brings the second ripple to 0.3 + 0.5 = 0.8 s as well.
        glow.clock.advance(0.5);
        QVERIFY(glow.model.ripples().isEmpty());
    }

    void reducedMotionDrawsNoRipples()
    {
        Glow glow;
        glow.workspace.reduce = true;
        glow.controller.setActive(true);
        glow.controller.ripple(QPointF(100, 200));
        QVERIFY(glow.model.ripples().isEmpty());
    }

    // A task that ended before its glow came on, then a new one at once: the
    // first task's switch-off must not take the new glow away.
    void aNewTaskRightAfterAShortOneKeepsItsGlow()
    {
        GlowOnPanel glow;
        glow.controller.setActive(true);
        glow.controller.setActive(false);
        // No time has passed since the switch-on, so the fade-in never got off 0 and the fade-out
        // starts from there.
        QCOMPARE(glow.panel.alpha(), 0.0);
        glow.clock.advance(0.2);
        // Comes 0.2 s into the first task's switch-off. The 2 s that follow outlast any fade
        // checked above, so a leftover completion would have fired by the time of the checks.
        glow.controller.setActive(true);
        glow.clock.advance(2);
        QVERIFY(glow.panel.onScreen());
        QVERIFY(glow.controller.model().active());
        QCOMPARE(glow.panel.alpha(), 1.0);

        // A plain switch-off afterwards must still work, so ignoring the earlier one has not left
        // the panel stuck on.
        glow.controller.setActive(false);
        glow.clock.advance(2);
        QVERIFY(!glow.panel.onScreen());
        QVERIFY(!glow.controller.model().active());
    }
};

VANTORO_TEST(GlowTest, QApplication)
#include "glow_test.moc"
