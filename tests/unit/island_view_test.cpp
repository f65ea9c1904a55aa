/*
 * Tests the island's view without a real window: its size over time, its phases, hit testing,
 * clicks and whether it still needs frames. A rig joins model, view and clock; the tests change
 * the model, wait on the clock and then question the view. Sizes and outlines are asked for at an
 * explicit time, so a test can look ahead without moving the clock. The bar and caret functions
 * are checked directly, as plain functions of time.
 */
#include "IslandScenes.h"

#include "TestRegistry.h"
#include "ui/island/Bars.h"
#include "ui/island/TypingRow.h"

#include <QtTest>

using islandscenes::Rig;
using ui::IslandPhase;
using ui::IslandView;

namespace {

// Centre x is 240, so an island 240 wide spans x 120 to 360 and one 380 wide spans 50 to 430.
const QRectF kWindow(0, 0, 480, 600);

// The island's outline is centred on the window's top edge.
QPointF islandPoint(Rig& rig, double fromTop)
{
    Q_UNUSED(rig);
    return { kWindow.center().x(), fromTop };
}

} // namespace

class IslandViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settlesAtTheModelsSize_data()
    {
        QTest::addColumn<QString>("scene");
        for (const islandscenes::Scene& scene : islandscenes::scenes())
            QTest::newRow(qPrintable(scene.name)) << scene.name;
    }
    void settlesAtTheModelsSize()
    {
        QFETCH(QString, scene);
        Rig rig;
        for (const islandscenes::Scene& s : islandscenes::scenes()) {
            if (s.name == scene)
                s.play(rig);
        }
        // Three seconds let every scene's springs come to rest; the small tolerance below covers
        // what remains of them.
        rig.wait(3);
        const QSizeF size = rig.view->sizeAt(rig.clock.now());
        QVERIFY2(qAbs(size.width() - rig.model.size().width()) < 0.01, qPrintable(QString::number(size.width())));
        QVERIFY2(qAbs(size.height() - rig.model.size().height()) < 0.01, qPrintable(QString::number(size.height())));
    }

    void sizeChangesSpringWithAnOvershoot()
    {
        Rig rig;
        rig.model.call(true, "listening", "");
        rig.wait(2);
        QCOMPARE(rig.view->sizeAt(rig.clock.now()), QSizeF(240, 38));
        rig.model.taskStart();
        const double start = rig.clock.now();
        // The model already has its new size here, but the spring must start from the old one, or
        // the island would jump.
        QCOMPARE(rig.view->sizeAt(start), QSizeF(240, 38));
        double tallest = 0;
        // Samples 1.5 s ahead by passing later times while the clock stands still.
        for (double t = start; t < start + 1.5; t += 0.01)
            tallest = std::max(tallest, rig.view->sizeAt(t).height());
        // The target height is 128, so passing 128.5 proves an overshoot, and 140 keeps it
        // moderate.
        QVERIFY(tallest > 128.5 && tallest < 140);
    }

    void reducedMotionSizesEaseWithoutOvershoot()
    {
        Rig rig;
        rig.workspace.reduce = true;
        rig.model.call(true, "listening", "");
        rig.wait(2);
        rig.model.taskStart();
        const double start = rig.clock.now();
        // Half way through a 0.22 s ease the height is half way as well: (38 + 128) / 2 = 83.
        QVERIFY(qAbs(rig.view->sizeAt(start + 0.11).height() - (38 + 128) / 2.0) < 1e-3);
        QCOMPARE(rig.view->sizeAt(start + 0.22).height(), 128.0);
        for (double t = start; t < start + 1; t += 0.01)
            QVERIFY(rig.view->sizeAt(t).height() <= 128.0);
    }

    void arrivesThenFadesTheContentIn()
    {
        Rig rig;
        QCOMPARE(rig.view->phase(), IslandPhase::hidden);
        rig.model.taskStart();
        // The phase changes within the call itself, before any time has passed.
        QCOMPARE(rig.view->phase(), IslandPhase::shown);
        // The two pictures are taken 0.11 s and 0.61 s after the start of the task.
        rig.wait(0.11);
        QImage early = islandscenes::render(rig);
        rig.wait(0.5);
        QImage later = islandscenes::render(rig);
        // The header's text only shows once the content has faded in.
        auto litPixels = [](const QImage& image) {
            int lit = 0;
            // Looks at the top 38 rows, the header, and counts pixels that are both bright and
            // nearly opaque.
            for (int y = 0; y < 38 && y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    lit += qGray(image.pixel(x, y)) > 100 && qAlpha(image.pixel(x, y)) > 200;
            return lit;
        };
        // Without this minimum an empty header would pass for a faded one. With 300 lit pixels
        // later, fewer than 30 may be lit early.
        QVERIFY(litPixels(later) > 50);
        QVERIFY(litPixels(early) < litPixels(later) / 10);
    }

    void leavesAndRestsHidden()
    {
        Rig rig;
        rig.model.call(true, "listening", "");
        rig.wait(1);
        rig.model.call(false, "listening", "");
        QCOMPARE(rig.view->phase(), IslandPhase::leaving);
        // The leave lasts longer than 0.64 s and has ended by 0.66 s.
        rig.wait(0.64);
        QCOMPARE(rig.view->phase(), IslandPhase::leaving);
        rig.wait(0.02);
        QCOMPARE(rig.view->phase(), IslandPhase::hidden);
        // A hidden island may give no picture at all; if there is one, its pixel in the middle of
        // the island's place must be fully transparent.
        QVERIFY(islandscenes::render(rig).isNull() || islandscenes::render(rig).pixel(240, 10) == 0);
        // A hidden island must need no more frames, neither for an endless animation nor for one
        // still running out.
        QVERIFY(!rig.view->animatesContinuously());
        QVERIFY(rig.view->stillFrom() <= rig.clock.now());
    }

    void anArrivalDuringTheLeaveDropsTheReset()
    {
        Rig rig;
        rig.model.call(true, "listening", "");
        rig.wait(1);
        rig.model.call(false, "listening", "");
        // The leave is not over yet, so its reset to hidden is still to come. The two seconds
        // after the new arrival run well past that moment.
        rig.wait(0.3);
        rig.model.call(true, "listening", "");
        rig.wait(2);
        QCOMPARE(rig.view->phase(), IslandPhase::shown);
    }

    void clicks_data()
    {
        QTest::addColumn<double>("fromTop");
        QTest::addColumn<int>("hit");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("stops");
        QTest::newRow("on the header closes") << 20.0 << int(IslandView::Hit::island) << false << 0;
        // Gives y 98 in the 128 high island, a point on the Stop button. The island stays open, so
        // a stop must not count as a click on the header too.
        QTest::newRow("on Stop stops") << 128.0 - 12 - 18 << int(IslandView::Hit::stop) << true << 1;
        // 12 below the open island's bottom edge at 128, yet still inside the window.
        QTest::newRow("below the island passes") << 140.0 << int(IslandView::Hit::outside) << true << 0;
    }
    void clicks()
    {
        QFETCH(double, fromTop);
        QFETCH(int, hit);
        QFETCH(bool, open);
        QFETCH(int, stops);
        Rig rig;
        int stopped = 0;
        rig.model.onStop = [&] { ++stopped; };
        rig.model.taskStart();
        rig.wait(2);
        const QPointF point = islandPoint(rig, fromTop);
        // Asked before the click, because the click can close the island and so change the
        // outline. The enum is compared as an int to match the column's type.
        QCOMPARE(int(rig.view->hit(point, kWindow, rig.clock.now())), hit);
        rig.view->click(point, kWindow);
        QCOMPARE(rig.model.open(), open);
        QCOMPARE(stopped, stops);
    }

    void aSecondClickOpensAgain()
    {
        Rig rig;
        rig.model.taskStart();
        rig.wait(2);
        rig.view->click(islandPoint(rig, 20), kWindow);
        // The model's size changes at once; the view needs the following second to shrink to it.
        QCOMPARE(rig.model.size(), QSizeF(240, 38));
        rig.wait(1);
        // x 115 is 5 outside the closed island, which begins at 120, but would be inside the open
        // one, which begins at 50. Hit testing must follow the shrunken shape.
        QCOMPARE(
            rig.view->hit(QPointF(kWindow.center().x() - 125, 20), kWindow, rig.clock.now()), IslandView::Hit::outside);
        rig.view->click(islandPoint(rig, 20), kWindow);
        QVERIFY(rig.model.open());
    }

    void stopWithoutAnActionDoesNothing()
    {
        Rig rig;
        rig.model.taskStart();
        rig.wait(2);
        // onStop is left unset. The island staying open shows that the click was still taken by
        // the button and did not fall through to the header.
        rig.view->click(islandPoint(rig, 128 - 30), kWindow);
        QVERIFY(rig.model.open());
    }

    void outlineFollowsTheIsland()
    {
        Rig rig;
        // Before the first arrival there is no outline, so there is nothing to click on.
        QVERIFY(rig.view->outline(kWindow, rig.clock.now()).isEmpty());
        rig.model.call(true, "listening", "");
        rig.wait(2);
        const QRectF bounds = rig.view->outline(kWindow, rig.clock.now()).boundingRect();
        QCOMPARE(bounds, QRectF(120, 0, 240, 38));
    }

    void barsStandStillWhenNothingHappens_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("still");
        QTest::newRow("muted") << int(ui::IslandState::muted) << true;
        QTest::newRow("done") << int(ui::IslandState::done) << true;
        QTest::newRow("error") << int(ui::IslandState::error) << true;
        QTest::newRow("working") << int(ui::IslandState::working) << false;
        QTest::newRow("listening") << int(ui::IslandState::listening) << false;
    }
    void barsStandStillWhenNothingHappens()
    {
        QFETCH(int, state);
        QFETCH(bool, still);
        const auto s = ui::IslandState(state);
        // All four bars are checked, since each could move or stand still by itself.
        for (int bar = 0; bar < 4; ++bar) {
            if (still) {
                QCOMPARE(ui::barHeight(s, bar, 0.0), 6.8);
                QCOMPARE(ui::barHeight(s, bar, 1.7), 6.8);
            } else {
                QVERIFY(ui::barHeight(s, bar, 0.0) != ui::barHeight(s, bar, 0.3));
            }
        }
        // Working: speed 5, amp 0.8.
        QVERIFY(qAbs(ui::barHeight(ui::IslandState::working, 2, 0.5)
                    - (5 + 12 * (0.2 + 0.8 * (1 + std::sin(2.6 + 2.5)) / 2)))
            < 1e-12);
    }

    void caretBlinksEveryHalfSecond_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("opacity");
        // One blink takes a second: the caret is shown in the first half and hidden in the second,
        // so just the fraction of t counts.
        QTest::newRow("first half, faded in") << 100.3 << 1.0;
        QTest::newRow("second half, faded out") << 100.8 << 0.0;
        // 0.06 s after either switch the fade is half done, which gives 0.5 both on the way in and
        // on the way out.
        QTest::newRow("just shown") << 101.06 << 0.5;
        QTest::newRow("just hidden") << 101.56 << 0.5;
    }
    void caretBlinksEveryHalfSecond()
    {
        QFETCH(double, t);
        QFETCH(double, opacity);
        QVERIFY(qAbs(ui::caretOpacity(t) - opacity) < 1e-6);
    }

    void nothingMovesOnceSettledAndStill()
    {
        Rig rig;
        // Muted bars stand still, so once the springs have settled nothing is left to animate.
        // Listening bars keep moving, and the view must say so immediately.
        rig.model.call(true, "muted", "");
        rig.wait(3);
        QVERIFY(rig.view->stillFrom() <= rig.clock.now());
        QVERIFY(!rig.view->animatesContinuously());
        rig.model.call(true, "listening", "");
        QVERIFY(rig.view->animatesContinuously());
    }

    void changesAskForFrames()
    {
        Rig rig;
        rig.model.call(true, "listening", "");
        rig.wait(3);
        // Attached after the arrival has settled, so the signals counted come from the tap.
        QSignalSpy changed(rig.view.get(), &IslandView::changed);
        rig.model.addTapTick();
        // No event loop runs in between, so the signal has to be emitted during the call itself.
        QVERIFY(!changed.isEmpty());
        QVERIFY(rig.view->stillFrom() > rig.clock.now() + 0.3);
    }
};

VANTORO_TEST(IslandViewTest, QApplication)
#include "island_view_test.moc"
