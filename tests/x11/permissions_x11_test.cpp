/*
 * Checks what the X11 platform reports about accessibility and screen access. The first test runs
 * the same kind of test window before and after toolkit accessibility is turned on and compares
 * what can be read from it. The second builds the permissions object directly from two session
 * descriptions. Each test starts its own X server first, then opens its connection.
 */
#include "TestApp.h"
#include "XvfbServer.h"

#include "TestRegistry.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/x11/X11Platform.h"

#include <QtTest>

using platform::AccessibilityAccess;
using platform::ScreenAccess;

namespace {

// A Qt window as a person starts it: no variable that forces its accessibility on.
QProcessEnvironment unforced()
{
    QProcessEnvironment environment = TestApp::defaultEnvironment();
    environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    return environment;
}

// Asks again about every 50 ms until a label turns up or the time is over. The query comes before
// the deadline check, so it runs at least once. An expected empty list costs the full wait.
QStringList labelsWithin(platform::Accessibility& accessibility, QPointF at, int ms)
{
    QStringList found;
    QDeadlineTimer deadline(ms);
    while ((found = QCoro::waitFor(accessibility.labels(at))).isEmpty() && !deadline.hasExpired())
        QTest::qWait(50);
    return found;
}

} // namespace

class PermissionsX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The session bus is ours (in_session.sh) and starts with toolkit accessibility off.
    void accessibilityIsMissingUntilTheSwitchIsOnAndThenQtPublishes()
    {
        XvfbServer server;
        QVERIFY(server.running());
        std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
        QVERIFY(desktop);
        platform::Permissions& permissions = desktop->permissions();
        QCoro::waitFor(permissions.refresh());
        QCOMPARE(permissions.accessibilityAccess(), AccessibilityAccess::toolkitOff);
        QCOMPARE(permissions.screenAccess(), ScreenAccess::granted);

        // This one object serves both windows, so it must also work after the switch changes.
        platform::Accessibility accessibility(desktop->accessibility());
        {
            // The blindness the guards had: the window is there, its controls are not.
            TestApp blind({ "--focus", "password" }, unforced());
            QVERIFY(blind.ready());
            const QPointF send = QRectF(blind.area("send")).center();
            QCOMPARE(labelsWithin(accessibility, send, 1500), QStringList());
            QVERIFY(!QCoro::waitFor(accessibility.focusedIsSecure()));
        }

        // The first window has gone out of scope here; the next one starts with the switch already
        // on.
        permissions.turnOnAccessibility();
        QTRY_VERIFY_WITH_TIMEOUT(permissions.accessibilityGranted(), 5000);

        TestApp seen({ "--focus", "password" }, unforced());
        QVERIFY(seen.ready());
        const QPointF send = QRectF(seen.area("send")).center();
        // value(0) gives an empty string for an empty list, so a timeout fails the comparison
        // instead of indexing out of range.
        QCOMPARE(labelsWithin(accessibility, send, 10000).value(0), QStringLiteral("Send Message"));
        QVERIFY(QCoro::waitFor(accessibility.focusedIsSecure()));
    }

    void anXServerInAWaylandSessionIsNotTheScreen()
    {
        XvfbServer server;
        QVERIFY(server.running());
        std::unique_ptr<platform::x11::XcbConnection> x = platform::x11::XcbConnection::open();
        QVERIFY(x);
        // Both objects share one connection, so the differing answers come from the session
        // description alone.
        platform::x11::X11Permissions wayland(*x, { QStringLiteral("wayland"), true });
        QCOMPARE(wayland.screenAccess(), ScreenAccess::otherSession);
        platform::x11::X11Permissions x11(*x, { QStringLiteral("x11"), false });
        QCOMPARE(x11.screenAccess(), ScreenAccess::granted);
    }
};

VANTORO_TEST(PermissionsX11Test, QGuiApplication)
#include "permissions_x11_test.moc"
