#include "TestRegistry.h"
#include "WaylandWindow.h"
#include "core/RealClock.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/fake/FakeKeyboardLayout.h"
#include "platform/gnome/GnomeAccessibility.h"
#include "platform/gnome/MutterPoster.h"
#include "platform/gnome/MutterSession.h"
#include "platform/gnome/ShellWindows.h"
#include "platform/input/Input.h"

#include <QtTest>

// What controls say on GNOME Wayland, where AT-SPI reports window-local
// places: the labels under a point, the password guard and the front window,
// read through the Shell's window list.
class AccessibilityWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsAreReadWhereTheyAre()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        platform::gnome::ShellWindows shell;
        platform::gnome::GnomeAccessibility backend(shell);
        platform::Accessibility accessibility(backend);

        const auto risky = [](const QStringList& labels) {
            return !labels.isEmpty() && platform::Accessibility::risky().match(labels.first()).hasMatch();
        };
        // The window said it is ready; its controls reach the bus a moment later.
        QStringList send;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(send = QCoro::waitFor(accessibility.labels(window.area("send").center()))).isEmpty(), 5000);
        QVERIFY2(send.contains(QStringLiteral("Send")) && risky(send), qPrintable(send.join(" | ")));
        const QStringList del = QCoro::waitFor(accessibility.labels(window.area("delete").center()));
        QVERIFY2(del.contains(QStringLiteral("Delete my card")) && risky(del), qPrintable(del.join(" | ")));
        const QStringList field = QCoro::waitFor(accessibility.labels(window.area("field").center()));
        QVERIFY2(field.contains(QStringLiteral("Message")) && !risky(field), qPrintable(field.join(" | ")));

        core::RealClock clock;
        platform::gnome::MutterSession session(clock);
        QVERIFY(QCoro::waitFor(session.ensureStarted()));
        platform::gnome::ShellFocus focus;
        platform::gnome::MutterPoster poster(session, focus);
        platform::fake::FakeKeyboardLayout layout;
        platform::Input input(clock, poster, layout);
        QCoro::waitFor(input.click(window.area("field").center(), platform::MouseButton::left, 1, 0));
        // A window a test starts may open without the focus; the click gives it.
        QString front;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (front = QCoro::waitFor(accessibility.frontWindow())).endsWith(": Wayland Card Details"), qPrintable(front),
            3000);
        QTRY_VERIFY_WITH_TIMEOUT(!QCoro::waitFor(accessibility.focusedIsSecure()), 3000);
        QCoro::waitFor(input.click(window.area("password").center(), platform::MouseButton::left, 1, 0));
        QTRY_VERIFY_WITH_TIMEOUT(QCoro::waitFor(accessibility.focusedIsSecure()), 3000);
    }
};

VANTORO_TEST(AccessibilityWaylandTest, QCoreApplication)
#include "accessibility_wayland_test.moc"
