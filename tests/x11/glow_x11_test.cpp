/*
 * Checks on real pixels how the glow and the island look over a two-monitor desktop, with and
 * without a compositing manager. Plain windows in known colours serve as background, so any other
 * colour in a picture of the root window comes from an overlay or a window the test placed. Some
 * tests run a whole task through DesktopEngine and also look at the step picture sent to the
 * service; others drive the glow's controller directly. Delays in the scenarios hold back the
 * service's answer, which leaves time to look at the screen while the task is still running.
 */
#include "CompositingManager.h"
#include "DesktopEngine.h"
#include "ScreenColours.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "TwoMonitors.h"

#include "TestRegistry.h"
#include "core/RealClock.h"
#include "platform/x11/X11Platform.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/GlowPanel.h"
#include "ui/motion/FrameTicker.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

namespace {

// The glow's window and controller as the host makes them, on the real desktop.
struct Glow {
    // Members are built in the order they stand in: the panel takes parts from the desktop, clock
    // and ticker, and the controller takes the panel, so moving one up would hand out something
    // not yet built.
    std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
    core::RealClock clock;
    ui::FrameTicker ticker { clock };
    ui::GlowPanel panel { clock, desktop->workspace(), desktop->overlays(), ticker };
    ui::GlowController controller { clock, desktop->workspace(), panel };

    // Controller and panel need each other: the controller gets the panel when it is built, and
    // the panel can follow the controller's model only after that.
    Glow() { panel.watch(controller.model()); }
};

void addCompositorRows()
{
    // The same checks run for both ways of drawing: blended by a compositing manager, or solid and
    // cut to shape without one.
    QTest::addColumn<bool>("compositor");
    QTest::newRow("without a compositing manager") << false;
    QTest::newRow("with a compositing manager") << true;
}

// A window all over `area` in one colour, as a desktop's background.
xcb_window_t backdropOn(TestWindows& windows, QRect area, QColor colour = kBackdrop)
{
    QImage plain(area.size(), QImage::Format_RGB32);
    plain.fill(colour);
    return windows.picture(area, plain);
}

// How far a row of `strip` strays from `backdrop` at most, every eighth
// pixel: the glow's turning rainbow stands out somewhere along an edge.
int strongestAlong(const QImage& strip, int y, QColor backdrop = kBackdrop)
{
    // The largest distance counts. A check for more than 40 therefore needs just one pixel that
    // stands out, while a check for 0 needs every sampled pixel, 240 on a row of 1920, to match
    // the backdrop exactly.
    int most = 0;
    for (int x = 0; x < strip.width(); x += 8)
        most = std::max(most, colourDistance(strip.pixelColor(x, y), backdrop));
    return most;
}

} // namespace

// Window places are in root coordinates, which span both monitors, while pixels in a picture count
// from its own top left corner. That is why the primary monitor's corner is added or taken away in
// several places.
class GlowX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTaskShowsTheGlowButNeverInItsOwnPictures_data() { addCompositorRows(); }
    void aTaskShowsTheGlowButNeverInItsOwnPictures()
    {
        QFETCH(bool, compositor);
        CompositingManager manager(compositor);
        TestWindows windows;
        if (compositor)
            QVERIFY(windows.waitForCompositor());
        const xcb_window_t backdrop = backdropOn(windows, kPrimary);
        // The task works on the monitor the pointer is on, so the pointer has to be there before
        // the task starts.
        windows.warpPointer(kPrimary.center());
        TestApp app({ QStringLiteral("--geometry"), QStringLiteral("2400,300,500,400") });
        QVERIFY(app.ready());
        windows.lower(backdrop);
        // Until the window manager has focused the new window, the active one may
        // still be the previous row's, already closed.
        QTRY_COMPARE_WITH_TIMEOUT(windows.activeWindow(), app.window(), 5000);
        const xcb_window_t focused = app.window();

        // The answer is held for 4 s. The wait for the full glow gives up after 3.5 s and 200 ms
        // follow, so the pictures are taken before the first click. The click on the field gives
        // it the focus for the typing.
        const QJsonArray scenario {
            QJsonObject { { "delayMs", 4000 },
                { "actions",
                    QJsonArray { DesktopEngine::leftClickOn(app.area(QStringLiteral("pad")), kPrimary),
                        DesktopEngine::leftClickOn(app.area(QStringLiteral("field")), kPrimary),
                        QJsonObject { { "do", "cu" }, { "name", "type" },
                            { "input", QJsonObject { { "text", "through the glow" } } } } } } },
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Typed." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());

        const std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
        QVERIFY(desktop);
        DesktopEngine task(*desktop, service, DesktopEngine::Overlays::onScreen);
        QCOMPARE(desktop->overlays().composites(), compositor);
        QVERIFY(task.start(QStringLiteral("type through the glow")));
        // The service thinks for 4 s: the glow fades in meanwhile (after the permission check, which may take a
        // second).
        QTRY_VERIFY_WITH_TIMEOUT(task.glowPanel().onScreen() && task.glowPanel().alpha() >= 1.0, 3500);
        // Full strength is the panel's own value; the screen may show that frame a little later.
        QTest::qWait(200);
        const QImage top = windows.rootPicture(QRect(kPrimary.x(), 0, kPrimary.width(), 200));
        // The bottom row is included: with the last row at 1079 the strip runs from 880 to 1079.
        // Its row 196 then lies 3 rows above the edge, as row 3 does below the top, and its row 50
        // is well inside the screen.
        const QImage bottom = windows.rootPicture(QRect(kPrimary.x(), kPrimary.bottom() - 199, kPrimary.width(), 200));
        // Pictures are kept only when the variable names a folder. Each row has its own file name,
        // so the second doesn't overwrite the first.
        if (const QString folder = qEnvironmentVariable("VANTORO_TEST_PICTURES"); !folder.isEmpty())
            windows.rootPicture(kPrimary).save(
                folder + (compositor ? QStringLiteral("/glow-composited.png") : QStringLiteral("/glow-shaped.png")));
        QVERIFY2(strongestAlong(top, 3) > 40, "no glow at the top edge");
        QVERIFY2(strongestAlong(bottom, 196) > 40, "no glow at the bottom edge");
        // Inside the band the screen is as it was: never a dark sheet over it.
        QCOMPARE(colourDistance(bottom.pixelColor(960, 50), kBackdrop), 0);

        QTRY_VERIFY_WITH_TIMEOUT(!task.agent.running(), 30000);
        QCOMPARE(task.sent.last().value("type").toString(), QStringLiteral("done"));
        // The click went through the glow to the window below, which kept the focus.
        QVERIFY(app.waitFor([](const QJsonObject& e) { return e.value("event") == "press"; }, 3000));
        QVERIFY(app.waitFor(
            [](const QJsonObject& e) { return e.value("event") == "text" && e.value("value") == "through the glow"; },
            3000));
        QCOMPARE(windows.activeWindow(), focused);

        // The second picture was taken with the glow at full strength; it shows none of it.
        const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
        QCOMPARE(requests.size(), 2);
        const QImage picture = QImage::fromData(QByteArray::fromBase64(
            requests[1].value("body").toObject().value("seen").toObject().value("screenshot").toString().toLatin1()));
        // At this width one picture pixel stands for 1.875 screen pixels. Row 1 then covers about
        // screen rows 2 to 4, just where the glow was found above, so a glow in the picture would
        // show there.
        QCOMPARE(picture.width(), 1024);
        // A distance below 12 is accepted instead of 0, as the picture has been scaled down and
        // colours may shift slightly.
        QVERIFY2(colourDistance(picture.pixelColor(512, 1), kBackdrop) < 12, "the glow is in the step picture (top)");
        QVERIFY2(colourDistance(picture.pixelColor(512, picture.height() - 2), kBackdrop) < 12,
            "the glow is in the step picture (bottom)");
        QVERIFY2(colourDistance(picture.pixelColor(1, picture.height() / 2), kBackdrop) < 12,
            "the glow is in the step picture (left)");
        QTRY_VERIFY_WITH_TIMEOUT(!task.glowPanel().onScreen(), 3000);
    }

    void aRippleLandsWhereTheClickWasOnThePrimaryMonitor()
    {
        CompositingManager manager(true);
        TestWindows windows;
        QVERIFY(windows.waitForCompositor());
        backdropOn(windows, kPrimary);
        Glow glow;
        glow.controller.setActive(true);
        QTest::qWait(700);
        const QPoint click(700, 500); // global points
        glow.controller.ripple(click);
        // Long enough for the rings to have spread, short enough that they are still to be seen.
        QTest::qWait(220);
        const QPoint root = click + kPrimary.topLeft();
        // The square starts 80 pixels left of and above the click, which puts the click at its
        // pixel 80,80.
        const QImage near = windows.rootPicture(QRect(root - QPoint(80, 80), QSize(160, 160)));
        // The rings are centred on the click: as far out to the left as to the right, up as down.
        const auto ringAt = [&](QPoint direction) {
            // Walks outwards from the click and gives the distance of the pixel whose blue exceeds
            // its red the most, or -1 if that is 30 or less. The last step, 74, reaches pixels 6
            // and 154, still inside the square of 160.
            int strongest = 0, at = -1;
            for (int r = 8; r < 75; ++r) {
                const QColor c = near.pixelColor(QPoint(80, 80) + direction * r);
                if (c.blue() - c.red() > strongest) {
                    strongest = c.blue() - c.red();
                    at = r;
                }
            }
            return strongest > 30 ? at : -1;
        };
        const int right = ringAt(QPoint(1, 0)), left = ringAt(QPoint(-1, 0));
        const int down = ringAt(QPoint(0, 1)), up = ringAt(QPoint(0, -1));
        QVERIFY2(right > 0 && left > 0 && up > 0 && down > 0, "no ripple round the click");
        // An error in the centre counts twice: rings 40 out but drawn 3 pixels too far right would
        // measure 43 and 37, a difference of 6. Comparing right with up also catches a ring that
        // is not round.
        QVERIFY2(std::abs(right - left) <= 2 && std::abs(up - down) <= 2 && std::abs(right - up) <= 2,
            qPrintable(QString("rings at %1 %2 %3 %4").arg(right).arg(left).arg(up).arg(down)));
        QCOMPARE(colourDistance(near.pixelColor(80, 80), kBackdrop), 0);
        // The glow is let out fully before its window and controller are destroyed.
        glow.controller.setActive(false);
        QTRY_VERIFY_WITH_TIMEOUT(!glow.panel.onScreen(), 3000);
    }

    void menusAndPanelsStayInSight_data() { addCompositorRows(); }
    void menusAndPanelsStayInSight()
    {
        QFETCH(bool, compositor);
        CompositingManager manager(compositor);
        TestWindows windows;
        if (compositor)
            QVERIFY(windows.waitForCompositor());
        const xcb_window_t backdrop = backdropOn(windows, kPrimary);
        // A panel along the top with an icon in it, as trays show them.
        const QRect panel(kPrimary.x() + 600, 0, 200, 28);
        const QRect icon(panel.x() + 8, 6, 16, 16);
        QImage panelPicture(panel.size(), QImage::Format_RGB32);
        panelPicture.fill(QColor(40, 40, 40));
        // The icon's place is in root coordinates, so the panel's corner is taken off to paint it
        // at 8,6 in the panel's own picture. The painter is a temporary and has finished by the
        // end of the statement, before the picture is used.
        QPainter(&panelPicture).fillRect(icon.translated(-panel.topLeft()), Qt::red);
        windows.picture(panel, panelPicture);

        Glow glow;
        glow.controller.setActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(glow.panel.onScreen() && glow.panel.alpha() >= 1.0, 3000);
        // Another program's menu opens over the glow's edge; then windows below restack.
        const QRect menu(kPrimary.x() + 40, 0, 300, 400);
        windows.popupMenu(menu, Qt::white);
        QTest::qWait(300);
        // Restacking a window at the bottom must not bring the glow back up over the menu.
        windows.lower(backdrop);
        QTest::qWait(300);
        const QImage seen = windows.rootPicture(kPrimary);
        if (const QString folder = qEnvironmentVariable("VANTORO_TEST_PICTURES"); !folder.isEmpty())
            seen.save(
                folder + (compositor ? QStringLiteral("/menu-composited.png") : QStringLiteral("/menu-shaped.png")));
        // The menu's last column is 339 from the monitor's left edge, so the glow is looked for at
        // 539, between the menu and the panel that begins at 600.
        const QPoint origin = kPrimary.topLeft();
        // The right corner is still a menu pixel, because QRect counts its right edge inside. The
        // third point lies on row 1, in the glow's own band.
        for (const QPoint corner : { menu.topLeft(), menu.topRight(), QPoint(menu.left() + 150, 1) })
            QCOMPARE(seen.pixelColor(corner - origin), QColor(Qt::white));
        // The glow is there beside the menu.
        QVERIFY(colourDistance(seen.pixelColor(menu.right() + 200 - origin.x(), 1), kBackdrop) > 40);
        // The icon begins at row 6, so the solid line may cover the outermost rows, where the glow
        // is looked for, but has to end before that one.
        if (!compositor) {
            // Drawn solid, it is only a thin line: the icon below it shows whole.
            for (const QPoint p : { icon.topLeft(), icon.bottomRight(), icon.center() })
                QCOMPARE(seen.pixelColor(p - origin), QColor(Qt::red));
        }
        glow.controller.setActive(false);
        QTRY_VERIFY_WITH_TIMEOUT(!glow.panel.onScreen(), 3000);
    }

    void theOverlaysAreOnTheMonitorTheTaskSees()
    {
        CompositingManager manager(true);
        TestWindows windows;
        QVERIFY(windows.waitForCompositor());
        // The pointer is on the left monitor, not the primary one.
        const QRect left = kLeftMonitor;
        // A colour of its own, so that the step picture tells which monitor was taken.
        const QColor leftBackdrop(90, 120, 90);
        backdropOn(windows, left, leftBackdrop);
        backdropOn(windows, kPrimary);
        windows.warpPointer(left.center());

        // Held for 3 s, so that the glow and the island can be seen before the task ends.
        const QJsonArray scenario {
            QJsonObject { { "delayMs", 3000 },
                { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Seen." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());
        const std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
        QVERIFY(desktop);
        DesktopEngine task(*desktop, service, DesktopEngine::Overlays::onScreen);
        QVERIFY(task.start(QStringLiteral("look at the left monitor")));
        QTRY_VERIFY_WITH_TIMEOUT(task.glowPanel().onScreen() && task.glowPanel().alpha() >= 1.0, 2500);
        QTRY_VERIFY_WITH_TIMEOUT(task.islandPanel().onScreen(), 2500);
        QTest::qWait(300);
        const QImage leftTop = windows.rootPicture(QRect(0, 0, 1920, 200));
        const QImage primaryTop = windows.rootPicture(QRect(kPrimary.x(), 0, kPrimary.width(), 200));
        if (const QString folder = qEnvironmentVariable("VANTORO_TEST_PICTURES"); !folder.isEmpty())
            windows.rootPicture(QRect(0, 0, 3840, 1080)).save(folder + QStringLiteral("/overlays-on-left.png"));
        QVERIFY2(strongestAlong(leftTop, 3, leftBackdrop) > 40, "no glow on the left monitor");
        // Row 3 is where a glow would show. Row 60 is further in, for anything that hangs down
        // from the top edge.
        QCOMPARE(strongestAlong(primaryTop, 3), 0);
        QCOMPARE(strongestAlong(primaryTop, 60), 0);
        // The island hangs from the middle of the left monitor's top.
        const QRectF island = task.islandPanel().frame();
        QVERIFY2(left.contains(island.center().toPoint()), qPrintable(QString::number(island.center().x())));
        // 960 is the middle of a monitor 1920 wide that starts at 0. One point is allowed for an
        // odd width: a frame of 301 starting at 810 has its centre at 960.5.
        QVERIFY(qAbs(island.center().x() - 960) <= 1);

        QTRY_VERIFY_WITH_TIMEOUT(!task.agent.running(), 30000);
        const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
        QCOMPARE(requests.size(), 1);
        const QImage picture = QImage::fromData(QByteArray::fromBase64(
            requests[0].value("body").toObject().value("seen").toObject().value("screenshot").toString().toLatin1()));
        // A point away from the edges and the island: at 1024 wide it stands for about 1687,937 on
        // the screen.
        QVERIFY2(
            colourDistance(picture.pixelColor(900, 500), leftBackdrop) < 12, "the picture is not the left monitor");
        QTRY_VERIFY_WITH_TIMEOUT(!task.glowPanel().onScreen(), 3000);
    }

    void aCompositorThatStartsLaterIsFollowed()
    {
        std::unique_ptr<platform::x11::X11Overlays> overlays = platform::x11::X11Overlays::open();
        QVERIFY(overlays && !overlays->composites());
        QWidget window;
        // Asking for the id makes Qt create the native window, though it is not shown.
        window.winId();
        overlays->adopt(window.winId()); // listens from the first window on
        QSignalSpy changes(overlays.get(), &platform::Overlays::compositingChanged);
        {
            // The manager lives only as long as this block; leaving it ends compositing, which the
            // check after the block waits for.
            CompositingManager manager(true);
            QTRY_VERIFY_WITH_TIMEOUT(overlays->composites(), 5000);
            // One start gives exactly one signal, with no repeats while the state stays the same.
            QCOMPARE(changes.size(), 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!overlays->composites(), 5000);
        QCOMPARE(changes.last().first().toBool(), false);
    }
};

// The tests here start no display server themselves, so they run through onTwoMonitors instead of
// a plain QApplication.
VANTORO_TEST_WITH_MAIN(GlowX11Test, onTwoMonitors<GlowX11Test>)
#include "glow_x11_test.moc"
