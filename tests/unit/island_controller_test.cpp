/*
 * Checks how the island's controller places, shows, resizes and removes its window, using a fake
 * window and a clock moved by hand. A test changes the model, calls turn() so the queued sync
 * reaches the window, then compares what the fake recorded. Shrinking and leaving also wait on the
 * clock, so those tests advance it to just before and just after the deadline. Screen measurements
 * skip the queue and take effect within the call.
 */
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeWorkspace.h"
#include "ui/island/IslandController.h"

#include <QtTest>

namespace {

// Records what the controller asked of the island's window.
class FakeIslandWindow final : public ui::IslandWindow {
public:
    std::optional<QRectF> screenFrame() const override { return screen; }
    std::optional<QRectF> screenWorkArea() const override { return workArea; }
    bool onScreen() const override { return shown; }
    QRectF frame() const override { return current; }
    void setFrame(const QRectF& frame) override
    {
        current = frame;
        // Counted even when the frame is unchanged, and apart from shows, so a test can tell a
        // resize from a first showing.
        ++resizes;
    }
    void showAt(const QRectF& frame) override
    {
        current = frame;
        shown = true;
        ++shows;
    }
    // Keeps the last frame, so current alone does not tell whether the window is up; check shown
    // as well.
    void takeOffScreen() override { shown = false; }

    std::optional<QRectF> screen = QRectF(0, 0, 1440, 900);
    std::optional<QRectF> workArea = QRectF(0, 27, 1440, 873);
    bool shown = false;
    QRectF current;
    int resizes = 0;
    int shows = 0;
};

// Members are built in this order and destroyed in reverse. The model is given the clock and
// workspace, and the controller the model, clock and window, so the controller must stay last.
struct ControlledIsland {
    core::VirtualClock clock { 100 };
    platform::fake::FakeWorkspace workspace;
    ui::IslandModel model { clock, workspace, QUrl() };
    FakeIslandWindow window;
    ui::IslandController controller { model, clock, window };

    // Lets the queued sync run, as the event loop would after a model change.
    void turn() { QCoreApplication::processEvents(); }
};

} // namespace

class IslandControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The inset is the gap between the tops of screen and work area plus 8. The frame is the 240 x
    // 38 content plus 100 x 70, centred across the screen: in the first row 27 + 8 = 35 and 1440 /
    // 2 - 340 / 2 = 550.
    void placesTheIslandBelowThePanels_data()
    {
        QTest::addColumn<QRectF>("screen");
        QTest::addColumn<QRectF>("workArea");
        QTest::addColumn<double>("topInset");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("top panel") << QRectF(0, 0, 1440, 900) << QRectF(0, 27, 1440, 873) << 35.0
                                   << QRectF(550, 35, 340, 108);
        QTest::newRow("no panel") << QRectF(0, 0, 1920, 1080) << QRectF(0, 0, 1920, 1080) << 8.0
                                  << QRectF(790, 8, 340, 108);
        // The inset is relative to the screen but the frame is absolute: 1920 + 1280 / 2 - 170 =
        // 2390.
        QTest::newRow("primary right of another")
            << QRectF(1920, 0, 1280, 1024) << QRectF(1920, 32, 1280, 992) << 40.0 << QRectF(2390, 40, 340, 108);
        QTest::newRow("bottom panel only")
            << QRectF(0, 0, 1920, 1080) << QRectF(0, 0, 1920, 1040) << 8.0 << QRectF(790, 8, 340, 108);
    }
    void placesTheIslandBelowThePanels()
    {
        QFETCH(QRectF, screen);
        QFETCH(QRectF, workArea);
        QFETCH(double, topInset);
        QFETCH(QRectF, frame);
        ControlledIsland island;
        // Setting the fake's fields notifies nobody, so measureScreen() has to follow before the
        // inset and frame are read.
        island.window.screen = screen;
        island.window.workArea = workArea;
        island.controller.measureScreen();
        QCOMPARE(island.controller.topInset(), topInset);
        QCOMPARE(island.controller.frame(QSizeF(240, 38)), frame);
        QCOMPARE(island.model.notchW(), 0.0);
        QCOMPARE(island.model.notchH(), 0.0);
    }

    void noScreenChangesNothingAndGivesNoFrame()
    {
        ControlledIsland island;
        const double before = island.controller.topInset();
        // Without a screen the last inset survives, the frame is null, and even a visible model
        // does not bring the window up.
        island.window.screen.reset();
        island.controller.measureScreen();
        QCOMPARE(island.controller.topInset(), before);
        QCOMPARE(island.controller.frame(QSizeF(240, 38)), QRectF());
        island.model.call(true, "listening", "");
        island.turn();
        QVERIFY(!island.window.shown);
    }

    void showsOnceTheModelIsVisibleWithOneSyncPerTurn()
    {
        ControlledIsland island;
        QVERIFY(!island.window.shown);
        island.model.call(true, "listening", "");
        QVERIFY(!island.window.shown);
        island.turn();
        QVERIFY(island.window.shown);
        QCOMPARE(island.window.current, QRectF(550, 35, 340, 108));
        QCOMPARE(island.window.shows, 1);
        // The first showing carries its frame through showAt(), so no resize is counted.
        QCOMPARE(island.window.resizes, 0);

        // taskStart changes a dozen fields; the window hears of it once.
        island.model.taskStart();
        island.turn();
        QCOMPARE(island.window.resizes, 1);
        QCOMPARE(island.window.current, QRectF(1440 / 2 - 240, 35, 480, 198));
    }

    void closingShrinksTheWindowLater()
    {
        ControlledIsland island;
        island.model.taskStart();
        island.turn();
        const QRectF open = island.window.current;
        QCOMPARE(open.size(), QSizeF(480, 198));
        island.model.setOpen(false);
        island.model.refresh();
        island.turn();
        QCOMPARE(island.window.current, open);
        // The shrink falls due between 0.64 and 0.66 seconds after the sync; until then the larger
        // frame stays.
        island.clock.advance(0.64);
        QCOMPARE(island.window.current, open);
        island.clock.advance(0.02);
        QCOMPARE(island.window.current, QRectF(550, 35, 340, 108));
    }

    void onlyGrowingBothWaysResizesAtOnce_data()
    {
        QTest::addColumn<QSizeF>("before");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("smaller both ways") << QSizeF(300, 100) << true;
        QTest::newRow("the same") << QSizeF(340, 108) << true;
        QTest::newRow("wider target, lower target") << QSizeF(300, 300) << false;
        QTest::newRow("narrower target, taller target") << QSizeF(400, 100) << false;
    }
    void onlyGrowingBothWaysResizesAtOnce()
    {
        QFETCH(QSizeF, before);
        QFETCH(bool, atOnce);
        ControlledIsland island;
        island.window.shown = true;
        // Starting at (10, 10) gives even the equal-size row a move to observe. A target smaller
        // in either dimension waits: from 300 x 300 to 340 x 108 the width grows but the height
        // shrinks.
        island.window.current = QRectF(QPointF(10, 10), before);
        island.model.call(true, "listening", "");
        island.turn();
        const QRectF target(550, 35, 340, 108);
        QCOMPARE(island.window.current == target, atOnce);
        island.clock.advance(0.66);
        QCOMPARE(island.window.current, target);
    }

    void leavesTheScreenAfterTheLeaveAnimation()
    {
        ControlledIsland island;
        island.model.call(true, "listening", "");
        island.turn();
        island.model.call(false, "listening", "");
        island.turn();
        island.clock.advance(0.69);
        QVERIFY(island.window.shown);
        island.clock.advance(0.02);
        QVERIFY(!island.window.shown);
    }

    void comingBackWithinTheDelayKeepsTheWindow()
    {
        ControlledIsland island;
        island.model.call(true, "listening", "");
        island.turn();
        island.model.call(false, "listening", "");
        island.turn();
        island.clock.advance(0.4);
        island.model.call(true, "listening", "");
        island.turn();
        // Runs well past the moment the first hide would have fallen due. One showing in total
        // proves the window stayed up instead of being hidden and shown again.
        island.clock.advance(2);
        QVERIFY(island.window.shown);
        QCOMPARE(island.window.shows, 1);
    }

    void aChangedScreenMovesTheWindowAtOnce()
    {
        ControlledIsland island;
        island.model.call(true, "listening", "");
        island.turn();
        island.window.screen = QRectF(0, 0, 2560, 1440);
        island.window.workArea = QRectF(0, 40, 2560, 1400);
        // Neither turn() nor the clock is used, so the frame must be right when the call returns:
        // x is 2560 / 2 - 170 = 1110, y is 40 + 8 = 48.
        island.controller.screensChanged();
        QCOMPARE(island.window.current, QRectF(1110, 48, 340, 108));
    }
};

VANTORO_TEST(IslandControllerTest, QCoreApplication)
#include "island_controller_test.moc"
