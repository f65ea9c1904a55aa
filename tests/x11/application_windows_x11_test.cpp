/*
 * Checks how open windows are grouped into running applications and how such an application is
 * asked to close. Some tests use a real application with a process and a close protocol; another
 * makes bare windows by hand, each with one property that decides whether it counts. The list from
 * applicationsOfWindows supplies the name and process ids that closeApplicationWindows takes.
 * Closing is a request to the client, so a test polls, or waits a while, before it judges whether
 * the window is still there.
 */
#include "TestApp.h"
#include "TestWindows.h"
#include "XvfbServer.h"

#include "TestRegistry.h"
#include "platform/x11/ApplicationWindows.h"
#include "platform/x11/WindowProperties.h"

#include <QtTest>

using platform::SystemApplication;
using platform::linux_desktop::DesktopEntry;
using platform::x11::XcbConnection;

namespace {

// For a destroyed window the server answers with an error and the reply is null, so the result is
// false. An unmapped window still exists.
bool exists(XcbConnection& x, xcb_window_t window)
{
    const platform::x11::Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
    return bool(attributes);
}

// Replaces the property with a list of 32-bit atoms. The request may stay in the connection's
// buffer until a later round trip, such as the one in map().
void setAtoms(XcbConnection& x, xcb_window_t window, const QByteArray& name, const QList<QByteArray>& values)
{
    QList<xcb_atom_t> atoms;
    for (const QByteArray& value : values)
        atoms.append(x.atom(value));
    xcb_change_property(
        x.get(), XCB_PROP_MODE_REPLACE, window, x.atom(name), XCB_ATOM_ATOM, 32, atoms.size(), atoms.constData());
}

// A mapped top-level window of one class, as a toolkit-less client makes it.
xcb_window_t plainWindow(XcbConnection& x, const QByteArray& className)
{
    const xcb_window_t window = xcb_generate_id(x.get());
    xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, window, x.root(), 10, 10, 200, 100, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, x.screen()->root_visual, 0, nullptr);
    // WM_CLASS holds two strings, instance and class, each ended by a null byte: "Panel" gives
    // "panel", null, "Panel", null, 12 bytes. An empty name leaves just the two nulls, a window
    // without a usable class.
    const QByteArray wmClass = className.toLower() + '\0' + className + '\0';
    xcb_change_property(
        x.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.size(), wmClass.data());
    return window;
}

// The reply to the focus query arrives after the server has handled all earlier requests of this
// connection. So the window is mapped, and properties set before are in place, when this returns.
void map(XcbConnection& x, xcb_window_t window)
{
    xcb_map_window(x.get(), window);
    platform::x11::Reply<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

QStringList names(const QList<SystemApplication>& applications)
{
    QStringList result;
    for (const SystemApplication& application : applications)
        result.append(application.name);
    return result;
}

} // namespace

class ApplicationWindowsX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closesAnApplicationAsItsCloseButtonWould_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<bool>("entry");
        QTest::newRow("told directly without a window manager") << false << false;
        QTest::newRow("through the window manager") << true << false;
        QTest::newRow("named by its desktop entry") << true << true;
    }
    void closesAnApplicationAsItsCloseButtonWould()
    {
        QFETCH(bool, windowManager);
        QFETCH(bool, entry);
        XvfbServer server;
        QVERIFY(server.running());
        if (windowManager) {
            QVERIFY(server.startClient("openbox", {}));
            QVERIFY(TestWindows().waitForWindowManager());
        }
        TestApp app;
        QVERIFY(app.ready());
        std::unique_ptr<XcbConnection> x = XcbConnection::open();
        QVERIFY(x);
        const std::optional<platform::x11::WindowClass> names = platform::x11::windowClass(*x, app.window());
        QVERIFY(names && !names->className.isEmpty());
        QList<DesktopEntry> installed;
        if (entry) {
            DesktopEntry writer;
            writer.id = QStringLiteral("org.example.Writer.desktop");
            writer.name = QStringLiteral("Writer");
            // The entry is tied to the window by the class read from it, so the test does not
            // depend on what that class is called.
            writer.startupWmClass = names->className;
            installed.append(writer);
        }
        const QString name = entry ? QStringLiteral("Writer") : names->className;

        const QList<SystemApplication> running = platform::x11::applicationsOfWindows(*x, installed);
        // Compares the whole list, so an extra application, such as one made of the window
        // manager's own windows, would fail here too.
        QCOMPARE(running, QList<SystemApplication>({ { name, { app.pid() } } }));

        QVERIFY(platform::x11::closeApplicationWindows(*x, installed, running.first()));
        // The call above only sends the request. The application closes its window in its own
        // time, so this polls for up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(!exists(*x, app.window()), 5000);
    }

    void onlyWindowsThePersonWorksInCount()
    {
        XvfbServer server;
        QVERIFY(server.running());
        std::unique_ptr<XcbConnection> x = XcbConnection::open();
        QVERIFY(x);
        const xcb_window_t dock = plainWindow(*x, "Panel");
        setAtoms(*x, dock, "_NET_WM_WINDOW_TYPE", { "_NET_WM_WINDOW_TYPE_DOCK" });
        const xcb_window_t hidden = plainWindow(*x, "Hidden");
        setAtoms(*x, hidden, "_NET_WM_STATE", { "_NET_WM_STATE_SKIP_TASKBAR" });
        const xcb_window_t dialog = plainWindow(*x, "Dialog");
        setAtoms(*x, dialog, "_NET_WM_WINDOW_TYPE", { "_NET_WM_WINDOW_TYPE_DIALOG" });
        const xcb_window_t stubborn = plainWindow(*x, "Stubborn");
        const xcb_window_t unmapped = plainWindow(*x, "Unmapped");
        const xcb_window_t unnamed = plainWindow(*x, "");
        // One window is left out here on purpose and stays unmapped, to show that being created is
        // not enough to count.
        for (const xcb_window_t window : { dock, hidden, dialog, stubborn, unnamed })
            map(*x, window);
        Q_UNUSED(unmapped);

        // The dock, the window that skips the taskbar, the unmapped one and the one without a
        // class drop out. A dialog counts like a normal window.
        QCOMPARE(names(platform::x11::applicationsOfWindows(*x, {})), QStringList({ "Dialog", "Stubborn" }));

        // Without WM_DELETE_WINDOW the only way to close it is to kill its client.
        QVERIFY(!platform::x11::closeApplicationWindows(*x, {}, { "Stubborn", {} }));
        // A refusal must leave the window alone.
        QVERIFY(exists(*x, stubborn));
        // Nothing of that name runs.
        QVERIFY(!platform::x11::closeApplicationWindows(*x, {}, { "Writer", {} }));
    }

    void anotherProcessOfTheSameNameIsLeftAlone()
    {
        XvfbServer server;
        QVERIFY(server.running());
        TestApp app;
        QVERIFY(app.ready());
        std::unique_ptr<XcbConnection> x = XcbConnection::open();
        QVERIFY(x);
        const QList<SystemApplication> running = platform::x11::applicationsOfWindows(*x, {});
        QCOMPARE(running.size(), 1);
        // The name matches but the process id is one too high, so no window qualifies and the call
        // reports false.
        QVERIFY(!platform::x11::closeApplicationWindows(*x, {}, { running.first().name, { app.pid() + 1 } }));
        // Closing takes a moment, so a wrongly sent request gets 300 ms to show its effect before
        // the window is looked for.
        QTest::qWait(300);
        QVERIFY(exists(*x, app.window()));
    }
};

VANTORO_TEST(ApplicationWindowsX11Test, QCoreApplication)
#include "application_windows_x11_test.moc"
