#include "platform/x11/ApplicationWindows.h"

#include "platform/x11/WindowApplication.h"
#include "platform/x11/WindowClosing.h"
#include "platform/x11/WindowProperties.h"

#include <algorithm>

namespace platform::x11 {

namespace {

QList<xcb_window_t> mappedTopLevels(XcbConnection& x)
{
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr));
    if (!tree)
        return {};
    QList<xcb_window_t> windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), children[i]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect
            && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
            windows.append(children[i]);
    }
    return windows;
}

QList<xcb_window_t> clientWindows(XcbConnection& x)
{
    if (rootWindowProperty(x, "_NET_SUPPORTING_WM_CHECK"))
        return propertyValues(x, x.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    return mappedTopLevels(x);
}

// A window the person works in: an ordinary window or a dialog, shown on the taskbar.
bool worksIn(XcbConnection& x, xcb_window_t window)
{
    const QList<quint32> types = propertyValues(x, window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
    if (!types.isEmpty() && types.first() != x.atom("_NET_WM_WINDOW_TYPE_NORMAL")
        && types.first() != x.atom("_NET_WM_WINDOW_TYPE_DIALOG"))
        return false;
    return !propertyValues(x, window, "_NET_WM_STATE", XCB_ATOM_ATOM).contains(x.atom("_NET_WM_STATE_SKIP_TASKBAR"));
}

QString nameOf(XcbConnection& x, xcb_window_t window, const QList<linux_desktop::DesktopEntry>& installed)
{
    const std::optional<WindowApplication> application = applicationOf(x, window, installed);
    return application ? application->name : QString();
}

} // namespace

QList<SystemApplication> applicationsOfWindows(XcbConnection& x, const QList<linux_desktop::DesktopEntry>& installed)
{
    QList<SystemApplication> applications;
    for (const xcb_window_t window : clientWindows(x)) {
        if (!worksIn(x, window))
            continue;
        const QString name = nameOf(x, window, installed);
        if (name.isEmpty())
            continue;
        auto known = std::find_if(applications.begin(), applications.end(),
            [&name](const SystemApplication& application) { return application.name == name; });
        if (known == applications.end()) {
            applications.append({ name, {} });
            known = applications.end() - 1;
        }
        const std::optional<quint32> pid = windowPid(x, window);
        if (pid && !known->pids.contains(*pid))
            known->pids.append(*pid);
    }
    return applications;
}

bool closeApplicationWindows(
    XcbConnection& x, const QList<linux_desktop::DesktopEntry>& installed, const SystemApplication& application)
{
    bool asked = false;
    for (const xcb_window_t window : clientWindows(x)) {
        if (!worksIn(x, window) || nameOf(x, window, installed) != application.name)
            continue;
        const std::optional<quint32> pid = windowPid(x, window);
        if (pid && !application.pids.contains(*pid))
            continue;
        asked = askToClose(x, window) || asked;
    }
    return asked;
}

} // namespace platform::x11
