#include "CompositingManager.h"
#include "ScreenColours.h"
#include "TaskOnDesktop.h"
#include "TestApp.h"
#include "TestWindows.h"
#include "XvfbServer.h"

#include "core/RealClock.h"
#include "platform/x11/X11Platform.h"
#include "ui/glow/GlowController.h"
#include "ui/glow/GlowPanel.h"
#include "ui/motion/FrameTicker.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QtTest>

namespace {

// Two monitors side by side, the primary on the right: global points start at
// root x 1920, which the glow's window must honour.
const QRect kPrimary(1920, 0, 1920, 1080);

// The glow's window and controller as the host makes them, on the real desktop.
struct Glow {
    std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
    core::RealClock clock;
    ui::FrameTicker ticker { clock };
    ui::GlowPanel panel { clock, desktop->workspace(), desktop->overlays(), ticker };
    ui::GlowController controller { clock, desktop->workspace(), panel };

    Glow() { panel.watch(controller.model()); }
};

} // namespace

class GlowX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTaskShowsTheGlowButNeverInItsOwnPictures_data()
    {
        QTest::addColumn<bool>("compositor");
        QTest::newRow("without a compositing manager") << false;
        QTest::newRow("with a compositing manager") << true;
    }
    void aTaskShowsTheGlowButNeverInItsOwnPictures()
    {
        QFETCH(bool, compositor);
        CompositingManager manager(compositor);
        TestWindows windows;
        if (compositor)
            QVERIFY(windows.waitForCompositor());
        QImage grey(kPrimary.size(), QImage::Format_RGB32);
        grey.fill(kBackdrop);
        const xcb_window_t backdrop = windows.picture(kPrimary, grey);
        windows.warpPointer(kPrimary.center());
        TestApp app({ QStringLiteral("--geometry"), QStringLiteral("2400,300,500,400") });
        QVERIFY(app.ready());
        windows.lower(backdrop);
        // Until the window manager has focused the new window, the active one may
        // still be the previous row's, already closed.
        QTRY_COMPARE_WITH_TIMEOUT(windows.activeWindow(), app.window(), 5000);
        const xcb_window_t focused = app.window();

        const QJsonArray scenario {
            QJsonObject { { "delayMs", 4000 },
                { "actions",
                    QJsonArray { TaskOnDesktop::leftClickOn(app.area(QStringLiteral("pad")), kPrimary),
                        TaskOnDesktop::leftClickOn(app.area(QStringLiteral("field")), kPrimary),
                        QJsonObject { { "do", "cu" }, { "name", "type" },
                            { "input", QJsonObject { { "text", "through the glow" } } } } } } },
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Typed." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());

        TaskOnDesktop task(service);
        QVERIFY(task.desktop);
        QCOMPARE(task.desktop->overlays().composites(), compositor);
        QVERIFY(task.start(QStringLiteral("type through the glow")));
        // The service thinks for 4 s: the glow fades in meanwhile (after the permission check, which may take a second).
        QTRY_VERIFY_WITH_TIMEOUT(task.glowPanel.onScreen() && task.glowPanel.alpha() >= 1.0, 3500);
        QTest::qWait(200);
        const QImage top = windows.rootPicture(QRect(kPrimary.x(), 0, kPrimary.width(), 200));
        const QImage bottom = windows.rootPicture(QRect(kPrimary.x(), kPrimary.bottom() - 199, kPrimary.width(), 200));
        if (const QString folder = qEnvironmentVariable("VANTORO_TEST_PICTURES"); !folder.isEmpty())
            windows.rootPicture(kPrimary).save(
                folder + (compositor ? QStringLiteral("/glow-composited.png") : QStringLiteral("/glow-shaped.png")));
        // The rainbow turns: somewhere along each edge its colour stands out from the backdrop.
        const auto strongest = [](const QImage& strip, int y) {
            int most = 0;
            for (int x = 0; x < strip.width(); x += 8)
                most = std::max(most, colourDistance(strip.pixelColor(x, y), kBackdrop));
            return most;
        };
        QVERIFY2(strongest(top, 3) > 40, "no glow at the top edge");
        QVERIFY2(strongest(bottom, 196) > 40, "no glow at the bottom edge");
        // Inside the band the screen is as it was: never a dark sheet over it.
        QCOMPARE(colourDistance(bottom.pixelColor(960, 50), kBackdrop), 0);

        QTRY_VERIFY_WITH_TIMEOUT(!task.engine.running(), 30000);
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
        const QImage picture = QImage::fromData(
            QByteArray::fromBase64(requests[1].value("body").toObject().value("seen").toObject().value("screenshot").toString().toLatin1()));
        QCOMPARE(picture.width(), 1024);
        QVERIFY2(colourDistance(picture.pixelColor(512, 1), kBackdrop) < 12, "the glow is in the step picture (top)");
        QVERIFY2(colourDistance(picture.pixelColor(512, picture.height() - 2), kBackdrop) < 12,
            "the glow is in the step picture (bottom)");
        QVERIFY2(colourDistance(picture.pixelColor(1, picture.height() / 2), kBackdrop) < 12,
            "the glow is in the step picture (left)");
        QTRY_VERIFY_WITH_TIMEOUT(!task.glowPanel.onScreen(), 3000);
    }

    void aRippleLandsWhereTheClickWasOnThePrimaryMonitor()
    {
        CompositingManager manager(true);
        TestWindows windows;
        QVERIFY(windows.waitForCompositor());
        QImage grey(kPrimary.size(), QImage::Format_RGB32);
        grey.fill(kBackdrop);
        windows.picture(kPrimary, grey);
        Glow glow;
        glow.controller.setActive(true);
        QTest::qWait(700);
        const QPoint click(700, 500); // global points
        glow.controller.ripple(click);
        QTest::qWait(220);
        const QPoint root = click + kPrimary.topLeft();
        const QImage near = windows.rootPicture(QRect(root - QPoint(80, 80), QSize(160, 160)));
        // The rings are centred on the click: as far out to the left as to the right, up as down.
        const auto ringAt = [&](QPoint direction) {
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
        QVERIFY2(std::abs(right - left) <= 2 && std::abs(up - down) <= 2 && std::abs(right - up) <= 2,
            qPrintable(QString("rings at %1 %2 %3 %4").arg(right).arg(left).arg(up).arg(down)));
        QCOMPARE(colourDistance(near.pixelColor(80, 80), kBackdrop), 0);
        glow.controller.setActive(false);
        QTRY_VERIFY_WITH_TIMEOUT(!glow.panel.onScreen(), 3000);
    }

    void aCompositorThatStartsLaterIsFollowed()
    {
        std::unique_ptr<platform::x11::X11Overlays> overlays = platform::x11::X11Overlays::open();
        QVERIFY(overlays && !overlays->composites());
        QWidget window;
        window.winId();
        overlays->adopt(window.winId()); // listens from the first window on
        QSignalSpy changes(overlays.get(), &platform::Overlays::compositingChanged);
        {
            CompositingManager manager(true);
            QTRY_VERIFY_WITH_TIMEOUT(overlays->composites(), 5000);
            QCOMPARE(changes.size(), 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!overlays->composites(), 5000);
        QCOMPARE(changes.last().first().toBool(), false);
    }
};

namespace {

int startOnTwoMonitors(int argc, char** argv)
{
    XvfbServer server(QSize(3840, 1080));
    if (!server.running())
        return 1;
    if (server.run(QStringLiteral("xrandr"),
            { QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("1920/508x1080/286+0+0"),
                QStringLiteral("none") })
            != 0
        || server.run(QStringLiteral("xrandr"),
               { QStringLiteral("--setmonitor"), QStringLiteral("*main"),
                   QStringLiteral("1920/508x1080/286+1920+0"), QStringLiteral("none") })
            != 0)
        return 1;
    if (!server.startClient(QStringLiteral("openbox"), {}))
        return 1;
    // A window that maps while openbox starts is managed but never focused.
    if (!TestWindows().waitForWindowManager())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    GlowX11Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace

VANTORO_TEST_WITH_MAIN(GlowX11Test, startOnTwoMonitors)
#include "glow_x11_test.moc"
