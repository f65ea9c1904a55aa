/*
 * Drives a real GTK window through the remote-desktop session and checks the result by what the
 * window itself reports. The session must be started before its stream node and monitor are read.
 * Each step builds on the last: the click focuses the field, the typing fills it, and the key
 * combination selects that text for replacement.
 */
#include "TestRegistry.h"
#include "WaylandWindow.h"
#include "core/RealClock.h"
#include "platform/fake/FakeKeyboardLayout.h"
#include "platform/gnome/MutterPoster.h"
#include "platform/gnome/MutterSession.h"
#include "platform/input/Input.h"

#include <QtTest>

namespace {

// Blocks the plain test slot until the coroutine ends, and drops its result.
template <typename T> void run(QCoro::Task<T> task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace

// Clicks and keys through GNOME's remote-desktop session reach a Wayland GTK
// window, with the same gestures the X11 backend performs.
class MutterInputWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clicksAndTextReachAWaylandWindow()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        core::RealClock clock;
        platform::gnome::MutterSession session(clock);
        QVERIFY(QCoro::waitFor(session.ensureStarted()));
        QVERIFY(session.pipeWireNode().has_value());
        QCOMPARE(session.monitor(), QRectF(0, 0, 1920, 1080));

        platform::gnome::ShellFocus focus;
        platform::gnome::MutterPoster poster(session, focus);
        platform::fake::FakeKeyboardLayout layout;
        platform::Input input(clock, poster, layout);
        run(input.click(window.area("field").center(), platform::MouseButton::left, 1, 0));
        run(input.type(QStringLiteral("Hello, world 42!"), [] { return false; }));
        // Compares the whole value, so reports of partly typed text such as "Hello" are passed
        // over.
        QVERIFY2(window.waitFor([](const QJsonObject& e) { return e.value("value") == "Hello, world 42!"; }, 3000),
            qPrintable(window.lastText()));

        // A key combination by key position: select all, then replace.
        const std::optional<platform::Input::Combo> selectAll = input.parse(QStringLiteral("ctrl+a"));
        QVERIFY(selectAll);
        run(input.press(*selectAll, 30));
        run(input.type(QStringLiteral("again"), [] { return false; }));
        // Only a real replacement gives exactly "again": had the selection failed, the old text
        // would still be in the value. The word also differs from the first text, so no event
        // already in the history can match.
        QVERIFY2(window.waitFor([](const QJsonObject& e) { return e.value("value") == "again"; }, 3000),
            qPrintable(window.lastText()));

        run(input.click(window.area("send").center(), platform::MouseButton::left, 1, 0));
        QVERIFY(window.waitFor([](const QJsonObject& e) { return e.value("event") == "clicked"; }, 3000));
    }
};

VANTORO_TEST(MutterInputWaylandTest, QCoreApplication)
#include "mutter_input_wayland_test.moc"
