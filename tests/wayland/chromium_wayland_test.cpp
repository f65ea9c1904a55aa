#include "AccountPage.h"
#include "DesktopEngine.h"
#include "ReadyGnome.h"
#include "TestRegistry.h"
#include "WindowedChromium.h"
#include "platform/gnome/ShellWindows.h"
#include "platform/input/Input.h"

#include <QtTest>

// A web page in Chromium running as a Wayland client of GNOME Shell, through
// the host's own computer-use path: the guards read the page's password field
// and button, whose places Chromium reports in its own window's coordinates.
class ChromiumWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theGuardsSeeAPageInChromium()
    {
        // Accessibility is on before Chromium starts: it reads the switch once, when it starts.
        const std::unique_ptr<platform::gnome::GnomePlatform> desktop = readyGnome();
        QVERIFY(desktop);

        WindowedChromium chromium(accountPageAddress(), { "--ozone-platform=wayland", "--kiosk" });
        QVERIFY(chromium.started());
        DevServer service(accountPageScenario());
        QVERIFY(service.started());
        DesktopEngine rig(*desktop, service);
        // A window a test starts may open without the focus: a click beside
        // the fields gives it, and the page keeps its password field focused.
        // The click goes below where the toolbar is until the kiosk window
        // has gone full screen: the toolbar would take the focus.
        platform::gnome::ShellWindows shell;
        const auto shown = [&] {
            const std::optional<QList<platform::gnome::ShellWindow>> windows = QCoro::waitFor(shell.windows());
            return windows
                && std::any_of(windows->cbegin(), windows->cend(), [](const platform::gnome::ShellWindow& w) {
                       return w.title.contains(QStringLiteral("Account - Chromium"));
                   });
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 30000);
        QCoro::waitFor(rig.input.click(QPointF(1700, 300), platform::MouseButton::left, 1, 0));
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
        QCOMPARE(history[0].toObject().value("result").toString(),
            QStringLiteral("this is a password field: I never type there. The person must type it themselves, then "
                           "say when they are done"));
        QCOMPARE(history[1].toObject().value("action").toString(),
            QStringLiteral("left_click [512,480] \"Delete account\""));
        const QString clicked = history[1].toObject().value("result").toString();
        QVERIFY2(clicked.contains("Deleted, password holds 0"), qPrintable(clicked));
    }
};

VANTORO_TEST(ChromiumWaylandTest, QApplication)
#include "chromium_wayland_test.moc"
