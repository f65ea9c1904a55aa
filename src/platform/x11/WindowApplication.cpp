/*
 * Names the application behind a window by matching its WM_CLASS against the installed desktop
 * entries, falling back to the class itself.
 */
#include "platform/x11/WindowApplication.h"

namespace platform::x11 {

std::optional<WindowApplication> applicationOf(
    XcbConnection& x, xcb_window_t window, const QList<linux_desktop::DesktopEntry>& installed)
{
    const std::optional<WindowClass> names = windowClass(x, window);
    if (!names || names->className.isEmpty())
        return std::nullopt;
    const std::optional<linux_desktop::DesktopEntry> entry
        = linux_desktop::entryForWindowClass(installed, names->instance, names->className);
    if (!entry)
        return WindowApplication { names->className, names->className.toLower() };
    QString id = entry->id;
    // The suffix is eight characters long: "org.example.Term.desktop" becomes "org.example.Term",
    // and an id without it stays whole.
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    return WindowApplication { entry->name, id };
}

} // namespace platform::x11
