/*
 * Checks the two functions that turn raw facts about a Linux desktop into one answer on access,
 * for accessibility and for reading the screen. The facts are passed in as plain values, so no
 * bus, display or session is needed. The tables also hold contradictory facts, to pin down which
 * one wins.
 */
#include "TestRegistry.h"
#include "platform/linux_desktop/PermissionAnswers.h"

#include <QtTest>

using platform::AccessibilityAccess;
using platform::ScreenAccess;
using platform::linux_desktop::AccessibilityBusState;
using platform::linux_desktop::SessionKind;

class PermissionAnswersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accessibility_data()
    {
        QTest::addColumn<bool>("busUp");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        // The bus is looked at first, and the toolkit switch matters only when it is up. Answers
        // travel as int, so a failed compare prints a number.
        QTest::newRow("bus up, toolkits on") << true << true << int(AccessibilityAccess::granted);
        QTest::newRow("bus up, toolkits off") << true << false << int(AccessibilityAccess::toolkitOff);
        QTest::newRow("no bus") << false << false << int(AccessibilityAccess::noBus);
        // A stale switch without a bus still reads nothing.
        QTest::newRow("no bus, switch on") << false << true << int(AccessibilityAccess::noBus);
    }
    void accessibility()
    {
        QFETCH(bool, busUp);
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QCOMPARE(
            int(platform::linux_desktop::accessibilityAccessFrom(AccessibilityBusState { busUp, enabled })), access);
    }

    void screen_data()
    {
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<bool>("waylandDisplay");
        QTest::addColumn<bool>("grabWorks");
        QTest::addColumn<int>("access");
        // On X11 the trial grab alone decides between granted and grabFails. An empty or
        // unfamiliar session type is treated the same way, as long as no Wayland display is set.
        QTest::newRow("x11, grab works") << "x11" << false << true << int(ScreenAccess::granted);
        QTest::newRow("x11, grab fails") << "x11" << false << false << int(ScreenAccess::grabFails);
        QTest::newRow("no session type, grab works") << "" << false << true << int(ScreenAccess::granted);
        QTest::newRow("tty session, grab works") << "tty" << false << true << int(ScreenAccess::granted);
        // Under Wayland a grab through XWayland can succeed and still miss the native Wayland
        // windows, so success proves nothing here.
        QTest::newRow("wayland session, xwayland grab works")
            << "wayland" << false << true << int(ScreenAccess::otherSession);
        QTest::newRow("Wayland in capitals") << "Wayland" << false << true << int(ScreenAccess::otherSession);
        QTest::newRow("wayland display only") << "" << true << true << int(ScreenAccess::otherSession);
        // Either sign of Wayland is enough, the type in whatever case or the display, and it
        // outranks the grab result.
        QTest::newRow("x11 type but wayland display") << "x11" << true << true << int(ScreenAccess::otherSession);
        QTest::newRow("wayland, grab fails") << "wayland" << true << false << int(ScreenAccess::otherSession);
    }
    void screen()
    {
        QFETCH(QString, sessionType);
        QFETCH(bool, waylandDisplay);
        QFETCH(bool, grabWorks);
        QFETCH(int, access);
        QCOMPARE(int(platform::linux_desktop::screenAccessFrom(SessionKind { sessionType, waylandDisplay }, grabWorks)),
            access);
    }
};

VANTORO_TEST(PermissionAnswersTest, QCoreApplication)
#include "permission_answers_test.moc"
