#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeShellOverlays.h"
#include "platform/fake/FakeWorkspace.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/ShellGlow.h"
#include "ui/island/ShellIsland.h"

#include <QtTest>

namespace {

struct Glow {
    core::VirtualClock clock { 100 };
    platform::fake::FakeWorkspace workspace;
    platform::fake::FakeShellOverlays shell;
    ui::ShellGlow window { clock, workspace, shell };
    ui::GlowController controller { clock, workspace, window };

    Glow() { window.watch(controller.model()); }
    QStringList take() { return std::exchange(shell.calls, {}); }
};

struct Island {
    core::VirtualClock clock { 100 };
    platform::fake::FakeWorkspace workspace;
    platform::fake::FakeShellOverlays shell;
    ui::FrameTicker ticker { clock };
    ui::IslandModel model { clock, workspace, QUrl() };
    ui::ShellIsland window { model, clock, workspace, shell, ticker };

    void settle()
    {
        QCoreApplication::processEvents();
        clock.advance(2);
        QCoreApplication::processEvents();
    }
};

} // namespace

// The glow and the island where GNOME Shell shows them: what the host sends
// the shell, and what comes back.
class ShellOverlaysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each layer is drawn and sent once, when first needed; the shell animates
    // everything else from small calls.
    void theGlowSendsEachLayerOnceAndMovesByCalls()
    {
        Glow g;
        g.controller.setActive(true);
        QCOMPARE(g.take(), QStringList({ "place 0,0", "layer 0 strips 4", "mood 0", "fade 1 0.5" }));
        QCOMPARE(g.window.windowNumber(), std::optional<quint32>(platform::ShellOverlays::kGlow));

        g.controller.setMode(ui::GlowMode::thinking);
        g.controller.setMode(ui::GlowMode::calm);
        g.controller.setMode(ui::GlowMode::thinking);
        QCOMPARE(g.take(), QStringList({ "layer 1 strips 4", "mood 1", "mood 0", "mood 1" }));

        g.controller.ripple(QPointF(300, 200));
        g.controller.model().setShotAt(g.clock.now());
        g.controller.model().setShotAt(g.clock.now() + 1);
        g.controller.model().setFlashAt(g.clock.now());
        QCOMPARE(g.take(), QStringList({ "ripple 300,200", "layer 4 strips 4", "flash", "flash", "boost" }));

        g.controller.setActive(false);
        QCOMPARE(g.take(), QStringList({ "fade 0 0.6" }));
        g.clock.advance(0.7);
        QCOMPARE(g.take(), QStringList({ "fade 0 0" }));
        QVERIFY(!g.window.windowNumber());
    }

    // A shell that starts again (the extension switched on, the Shell
    // restarted) is sent the glow as it is now.
    void aShellThatAppearsIsToldEverything()
    {
        Glow g;
        g.controller.setActive(true);
        g.controller.setMode(ui::GlowMode::done);
        g.clock.advance(1);
        g.take();
        g.shell.appear();
        QCOMPARE(g.take(), QStringList({ "place 0,0", "layer 2 strips 4", "mood 2", "fade 1 0" }));
        g.workspace.reduce = true;
        Q_EMIT g.workspace.reduceMotionChanged(true);
        QCOMPARE(g.take(), QStringList({ "mood 2 still" }));
    }

    void theGlowNeedsTheShellsScreen()
    {
        Glow g;
        g.shell.frame = QRect();
        g.controller.setActive(true);
        QVERIFY(g.take().isEmpty());
    }

    // The island is drawn here and handed over whole; a click comes back in its
    // own points and Stop stops.
    void theIslandIsShownAndItsStopWorks()
    {
        Island i;
        int stops = 0;
        i.model.onStop = [&] { ++stops; };
        i.model.taskStart();
        i.settle();
        QVERIFY(i.shell.islandFrames > 0);
        QCOMPARE(i.shell.islandFrame, QRectF(480, 40, 480, 198));
        QCOMPARE(i.shell.picture.size(), QSize(480, 198));
        QVERIFY(QRectF(QPointF(), i.shell.islandFrame.size()).contains(i.shell.clickable));
        QCOMPARE(qAlpha(i.shell.picture.pixel(5, 190)), 0); // the margin is see-through
        QCOMPARE(i.window.windowNumber(), std::optional<quint32>(platform::ShellOverlays::kIsland));

        i.shell.click(QPointF(240, 128 - 30));
        QCOMPARE(stops, 1);
        QVERIFY(i.model.open());
        i.shell.click(QPointF(240, 19));
        QCOMPARE(stops, 1);
        QVERIFY(!i.model.open());
    }
};

VANTORO_TEST(ShellOverlaysTest, QApplication)
#include "shell_overlays_test.moc"
