#include "CompositingManager.h"
#include "DesktopEngine.h"
#include "ScreenColours.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "XvfbServer.h"

#include "TestRegistry.h"
#include "core/RealClock.h"
#include "platform/x11/X11Platform.h"
#include "ui/island/IslandPanel.h"
#include "ui/motion/FrameTicker.h"

#include <QApplication>
#include <QCoroTask>
#include <QtTest>

namespace {

const QRect kScreen(0, 0, 1920, 1080);
XvfbServer* server = nullptr;

void clickAt(QPoint root)
{
    server->run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(root.x()), QString::number(root.y()), QStringLiteral("click"),
            QStringLiteral("1") });
}

// A grey screen with the test application on it, focused, with or without a
// compositing manager.
struct GreyDesktop {
    GreyDesktop(bool compositor, const QString& appGeometry, bool backdrop = true)
        : compositor(compositor)
        , backdrop(backdrop)
        , manager(compositor)
        , app({ QStringLiteral("--geometry"), appGeometry })
    {
    }

    bool ready()
    {
        if (compositor && !windows.waitForCompositor())
            return false;
        xcb_window_t grey = XCB_WINDOW_NONE;
        if (backdrop) {
            QImage picture(kScreen.size(), QImage::Format_RGB32);
            picture.fill(kBackdrop);
            grey = windows.picture(kScreen, picture);
        }
        if (!app.ready())
            return false;
        if (grey != XCB_WINDOW_NONE)
            windows.lower(grey);
        // Until the window manager has focused the new window, the active one may
        // still be the previous row's, already closed.
        if (!QTest::qWaitFor([this] { return windows.activeWindow() == app.window(); }, 5000))
            return false;
        focused = app.window();
        return true;
    }

    bool compositor;
    bool backdrop;
    CompositingManager manager;
    TestWindows windows;
    TestApp app;
    xcb_window_t focused = XCB_WINDOW_NONE;
};

} // namespace

class IslandX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theIslandShowsTakesOnlyItsClicksAndStaysOutOfPictures_data()
    {
        QTest::addColumn<bool>("compositor");
        QTest::newRow("with a compositing manager") << true;
        QTest::newRow("without a compositing manager") << false;
    }
    void theIslandShowsTakesOnlyItsClicksAndStaysOutOfPictures()
    {
        QFETCH(bool, compositor);
        // An application right under the island's window, which must keep the focus and its clicks.
        GreyDesktop screen(compositor, QStringLiteral("560,80,800,500"));
        QVERIFY(screen.ready());
        TestWindows& windows = screen.windows;
        TestApp& app = screen.app;
        const xcb_window_t focused = screen.focused;

        std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
        QVERIFY(desktop);
        QCOMPARE(desktop->overlays().composites(), compositor);
        core::RealClock clock;
        ui::FrameTicker ticker(clock);
        ui::IslandModel model(clock, desktop->workspace(), QUrl(QStringLiteral("https://app.example/app")));
        ui::IslandPanel panel(model, clock, desktop->workspace(), desktop->overlays(), ticker);
        int stops = 0;
        model.onStop = [&] { ++stops; };

        model.taskStart();
        QTest::qWait(1500);
        // Top centre, `topInset` (no panels: 8) below the top: 380 x 128 of black.
        QCOMPARE(panel.controller().topInset(), 8.0);
        QCOMPARE(panel.geometry(), QRect(960 - 240, 8, 480, 198));
        // A loaded machine's compositing manager may take a moment to show the new window.
        QVERIFY(QTest::qWaitFor(
            [&] { return colourDistance(windows.rootPicture(QRect(1100, 45, 1, 1)).pixelColor(0, 0), Qt::black) < 10; },
            5000));
        const QImage top = windows.rootPicture(QRect(0, 0, 1920, 260));
        if (const QString folder = qEnvironmentVariable("VANTORO_TEST_PICTURES"); !folder.isEmpty())
            top.save(folder
                + (compositor ? QStringLiteral("/island-composited.png") : QStringLiteral("/island-shaped.png")));
        QVERIFY2(colourDistance(top.pixelColor(1100, 45), Qt::black) < 10, "no island at the top centre");
        QVERIFY2(colourDistance(top.pixelColor(960, 4), kBackdrop) < 10, "the island covers the space above it");
        // The margins of the window are not a dark sheet over the application.
        const QColor margin = top.pixelColor(740, 200);
        QVERIFY2(colourDistance(margin, Qt::black) > 60, "the window's margin shows black");

        // A click in the window's margin, outside the outline, reaches the application.
        const QPoint send(740, app.area(QStringLiteral("send")).center().y());
        QVERIFY(panel.geometry().contains(send));
        QVERIFY(!panel.geometry().adjusted(50, 0, -50, -70).contains(send));
        clickAt(send);
        QVERIFY(app.waitFor([](const QJsonObject& e) { return e.value("event") == "clicked"; }, 3000));
        QVERIFY(model.open());

        // The host's own picture leaves the island out.
        const std::optional<platform::Shot> shot
            = QCoro::waitFor(desktop->capture().shot(platform::WindowSet { *panel.windowNumber() }));
        QVERIFY(shot);
        const QImage picture = QImage::fromData(shot->jpeg);
        const QPoint islandInPicture(1100 * picture.width() / 1920, 45 * picture.width() / 1920);
        QVERIFY2(
            colourDistance(picture.pixelColor(islandInPicture), Qt::black) > 40, "the island is in the host's picture");

        // Stop, on screen, calls the stop action; the focus stays where it was.
        clickAt(QPoint(960, 8 + 128 - 12 - 18));
        QTRY_COMPARE_WITH_TIMEOUT(stops, 1, 3000);
        QCOMPARE(windows.activeWindow(), focused);

        model.taskEnd(QStringLiteral("Stopped."), false);
        model.stopped();
        QTRY_VERIFY_WITH_TIMEOUT(!model.visible(), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isVisible(), 3000);
    }

    void aTaskIsStoppedFromTheIsland_data()
    {
        QTest::addColumn<bool>("compositor");
        QTest::addColumn<bool>("backdrop");
        QTest::newRow("with a compositing manager") << true << true;
        QTest::newRow("with a compositing manager over the bare root") << true << false;
        QTest::newRow("without a compositing manager") << false << true;
    }
    void aTaskIsStoppedFromTheIsland()
    {
        QFETCH(bool, compositor);
        QFETCH(bool, backdrop);
        GreyDesktop screen(compositor, QStringLiteral("560,400,800,500"), backdrop);
        QVERIFY(screen.ready());
        TestWindows& windows = screen.windows;
        // What shows at the top of the screen with no island.
        const QColor desk = windows.rootPicture(QRect(700, 200, 1, 1)).pixelColor(0, 0);
        TestApp& app = screen.app;
        const xcb_window_t focused = screen.focused;

        // One step that clicks, then the service thinks long enough for the person to press Stop.
        DevServer service(QJsonArray {
            QJsonObject { { "delayMs", 300 },
                { "actions", QJsonArray { DesktopEngine::leftClickOn(app.area(QStringLiteral("pad")), kScreen) } } },
            QJsonObject { { "delayMs", 6000 },
                { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Not stopped." } } } } },
        });
        QVERIFY(service.started());
        const std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
        QVERIFY(desktop);
        DesktopEngine task(*desktop, service, DesktopEngine::Overlays::onScreen);
        QVERIFY(task.start(QStringLiteral("press the pad")));
        QTRY_COMPARE_WITH_TIMEOUT(service.records(QStringLiteral("/api/agent/step")).size(), 2, 10000);
        QVERIFY(app.waitFor([](const QJsonObject& e) { return e.value("event") == "press"; }, 3000));
        QTest::qWait(1000);

        // At the top centre of the primary monitor, under its work area.
        const QRect work = desktop->overlays().screenWorkArea();
        const QRect panel = task.islandPanel().geometry();
        QCOMPARE(panel.top(), work.top() + 8);
        QCOMPARE(panel.center().x(), work.center().x());
        const QSizeF island = task.island.size();
        QTRY_VERIFY_WITH_TIMEOUT(
            colourDistance(windows.rootPicture(QRect(960, panel.top() + 40, 1, 1)).pixelColor(0, 0), Qt::black) < 10,
            5000);
        if (compositor) {
            const QColor margin
                = windows.rootPicture(QRect(panel.left() + 5, panel.bottom() - 5, 1, 1)).pixelColor(0, 0);
            QVERIFY2(colourDistance(margin, Qt::black) > 60, "the window's margin shows black");
        }

        // The step pictures leave the island out.
        if (backdrop) {
            const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
            const QImage picture = QImage::fromData(QByteArray::fromBase64(requests[1]
                                                                               .value("body")
                                                                               .toObject()
                                                                               .value("seen")
                                                                               .toObject()
                                                                               .value("screenshot")
                                                                               .toString()
                                                                               .toLatin1()));
            QVERIFY(!picture.isNull());
            const QPoint islandInPicture(960 * picture.width() / 1920, (panel.top() + 40) * picture.width() / 1920);
            QVERIFY2(colourDistance(picture.pixelColor(islandInPicture), kBackdrop) < 12,
                "the island is in the step picture");
        }

        // Stop sits at the bottom of the working island; pressing it ends the task with the stop's closing pair.
        clickAt(QPoint(960, panel.top() + int(island.height()) - 12 - 18));
        QTRY_VERIFY_WITH_TIMEOUT(!task.agent.running(), 10000);
        QVERIFY(task.sent.size() >= 2);
        QCOMPARE(task.sent[task.sent.size() - 2].value("verb").toString(), QStringLiteral("Stopped"));
        QCOMPARE(task.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
        QCOMPARE(windows.activeWindow(), focused);

        // The island shows how it ended after the glow has gone, and still only as itself.
        QTRY_VERIFY_WITH_TIMEOUT(!task.glowPanel().onScreen(), 5000);
        QTest::qWait(1500);
        QVERIFY(task.islandPanel().isVisible());
        const QRect after = task.islandPanel().geometry();
        if (const QString folder = qEnvironmentVariable("VANTORO_TEST_PICTURES"); !folder.isEmpty())
            windows.rootPicture(QRect(0, 0, 1920, 300))
                .save(folder
                    + QStringLiteral("/island-stopped-%1.png")
                          .arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        const QColor corner = windows.rootPicture(QRect(after.left() + 3, after.bottom() - 3, 1, 1)).pixelColor(0, 0);
        QVERIFY2(colourDistance(corner, desk) < 10, "the window's margin shows black once the glow is gone");
    }
};

namespace {

int startOnOneMonitor(int argc, char** argv)
{
    XvfbServer xvfb(QSize(1920, 1080));
    if (!xvfb.running())
        return 1;
    server = &xvfb;
    if (!xvfb.startClient(QStringLiteral("openbox"), {}))
        return 1;
    // A window that maps while openbox starts is managed but never focused.
    if (!TestWindows().waitForWindowManager())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    IslandX11Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

VANTORO_TEST_WITH_MAIN(IslandX11Test, startOnOneMonitor)
#include "island_x11_test.moc"
