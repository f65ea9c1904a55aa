/*
 * Checks how the island's panel window behaves towards the desktop: where it sits, which pixels
 * take clicks, what it shows without compositing, and when it leaves the screen. Each test builds
 * a fresh fixture, changes the model, lets the panel catch up on a virtual clock, then reads the
 * result from the panel or from the fake overlays. A model change reaches the window after an
 * event loop turn, so events must run before the clock moves.
 */
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeOverlays.h"
#include "platform/fake/FakeWorkspace.h"
#include "ui/island/IslandPanel.h"

#include <QtTest>

namespace {

// Members are built in this order and destroyed in reverse, so the panel, which takes all the
// others, has to stay last.
struct Panel {
    core::VirtualClock clock { 100 };
    platform::fake::FakeWorkspace workspace;
    platform::fake::FakeOverlays overlays;
    ui::FrameTicker ticker { clock };
    ui::IslandModel model { clock, workspace, QUrl() };
    ui::IslandPanel panel { model, clock, workspace, overlays, ticker };

    // One loop turn for the queued sync, then time for the springs to settle and a paint.
    void settle()
    {
        QCoreApplication::processEvents();
        clock.advance(2);
        panel.grab();
    }
    // A window with no recorded region yields an empty one, in which every contains() check fails.
    QRegion inputRegion() const { return overlays.inputRegions.value(panel.winId()); }
};

} // namespace

class IslandPanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appearsAtTheTopCentreUnderThePanels()
    {
        Panel p;
        QVERIFY(!p.panel.windowNumber());
        p.model.call(true, "listening", "");
        p.settle();
        QVERIFY(p.panel.isVisible());
        // The 240 x 38 island gets 50 pixels on each side and 70 below: 240 + 100 = 340 and 38 +
        // 70 = 108.
        QCOMPARE(p.panel.geometry(), QRect(550, 40, 340, 108));
        QCOMPARE(p.overlays.adopted, QList<quintptr>({ p.panel.winId() }));
        QCOMPARE(p.panel.windowNumber(), std::optional<quint32>(quint32(p.panel.winId())));
    }

    void clicksCountOnlyInsideTheOutline()
    {
        Panel p;
        p.model.call(true, "listening", "");
        p.settle();
        const QRegion input = p.inputRegion();
        QCOMPARE(input.boundingRect(), QRect(50, 0, 240, 38));
        QVERIFY(input.contains(QPoint(170, 19)));
        QVERIFY(!input.contains(QPoint(51, 1))); // the rounded corner
        QVERIFY(!input.contains(QPoint(170, 60))); // the margin below
    }

    void withoutACompositorOnlyTheOutlineShows()
    {
        Panel p;
        p.model.call(true, "listening", "");
        p.settle();
        QCOMPARE(p.overlays.visibleRegions.value(p.panel.winId()), std::optional<QRegion>());
        p.overlays.setCompositing(false);
        p.panel.grab();
        const std::optional<QRegion> visible = p.overlays.visibleRegions.value(p.panel.winId());
        QVERIFY(visible);
        QCOMPARE(*visible, p.inputRegion());
        // Drawn opaque on its own black, never translucent.
        const QImage image = p.panel.grab().toImage();
        // This pixel lies left of x 50 and below y 38, so it belongs to the margin and not to the
        // island.
        QCOMPARE(image.pixel(10, 100), qRgba(0, 0, 0, 255));
        QCOMPARE(qAlpha(image.pixel(170, 19)), 255);
    }

    void clicksOpenCloseAndStop()
    {
        Panel p;
        int stops = 0;
        p.model.onStop = [&] { ++stops; };
        p.model.taskStart();
        p.settle();
        QCOMPARE(p.panel.geometry().size(), QSize(480, 198));
        // y 98 is on the Stop button of the 128 high open island; the later click at y 19 hits the
        // header instead, which closes it without a second stop.
        QTest::mouseClick(&p.panel, Qt::LeftButton, {}, QPoint(240, 128 - 30));
        QCOMPARE(stops, 1);
        QVERIFY(p.model.open());
        QTest::mouseClick(&p.panel, Qt::LeftButton, {}, QPoint(240, 19));
        QVERIFY(!p.model.open());
        QCOMPARE(stops, 1);
    }

    void leavesTheScreenAfterTheLeave()
    {
        Panel p;
        p.model.call(true, "listening", "");
        p.settle();
        p.model.call(false, "listening", "");
        QCoreApplication::processEvents();
        // The window is still up 0.69 s into the leave and gone at 0.71 s.
        p.clock.advance(0.69);
        QVERIFY(p.panel.isVisible());
        p.clock.advance(0.02);
        QVERIFY(!p.panel.isVisible());
        QVERIFY(!p.panel.windowNumber());
    }
};

VANTORO_TEST(IslandPanelTest, QApplication)
#include "island_panel_test.moc"
