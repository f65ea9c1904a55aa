#include "platform/x11/ApplicationWindows.h"

#include "platform/x11/TopLevelWindows.h"
#include "platform/x11/WindowApplication.h"
#include "platform/x11/WindowClosing.h"
#include "platform/x11/WindowProperties.h"

#include <algorithm>

namespace platform::x11 {

namespace {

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
