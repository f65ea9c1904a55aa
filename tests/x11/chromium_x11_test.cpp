#include "AccountPage.h"
#include "DesktopEngine.h"
#include "TestRegistry.h"
#include "TestWindows.h"
#include "WindowedChromium.h"
#include "XvfbServer.h"
#include "platform/x11/X11Platform.h"

#include <QtTest>

// A web page in Chromium on a real X11 desktop, through the host's own
// computer-use path: the guards read the page's password field and button
// once the person has turned accessibility on.
class ChromiumX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theGuardsSeeAPageInChromium()
    {
        XvfbServer server;
        QVERIFY(server.running());
        QVERIFY(server.startClient(QStringLiteral("openbox"), {}));
        TestWindows windows;
        QVERIFY(windows.waitForWindowManager());

        std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
        QVERIFY(desktop);
        // What the person does in the setup window first. Chromium reads the
        // switch once, when it starts.
        desktop->permissions().turnOnAccessibility();
        QTRY_VERIFY_WITH_TIMEOUT(desktop->permissions().accessibilityGranted(), 5000);

        WindowedChromium chromium(accountPageAddress(), { "--window-position=0,0", "--window-size=1920,1080" });
        QVERIFY(chromium.started());
        DevServer service(accountPageScenario());
        QVERIFY(service.started());
        DesktopEngine rig(*desktop, service);
        // Chromium publishes the page only after the host asked it what a
        // screen reader asks; then the focused password field shows.
        QTRY_VERIFY_WITH_TIMEOUT(QCoro::waitFor(rig.accessibility.focusedIsSecure()), 30000);

        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("delete my account"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 60000);
        QCOMPARE(sent.last().value("type").toString(), QStringLiteral("done"));
        QCOMPARE(rig.person.asked, QStringList { QStringLiteral("Press Delete account now?") });

        const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
        QCOMPARE(requests.size(), 3);
        const QJsonArray history = requests[2].value("body").toObject().value("history").toArray();
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].toObject().value("action").toString(), QStringLiteral("type"));
        QCOMPARE(history[0].toObject().value("result").toString(),
            QStringLiteral("this is a password field: I never type there. The person must type it themselves, then "
                           "say when they are done"));
        QCOMPARE(history[1].toObject().value("action").toString(),
            QStringLiteral("left_click [512,480] \"Delete account\""));
        // The page names what it received in its title: the press, and an
        // empty password field.
        const QString clicked = history[1].toObject().value("result").toString();
        QVERIFY2(clicked.startsWith("done; now in front: ") && clicked.contains("Deleted, password holds 0"),
            qPrintable(clicked));
    }
};

VANTORO_TEST(ChromiumX11Test, QApplication)
#include "chromium_x11_test.moc"
