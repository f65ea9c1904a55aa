#pragma once

#include "platform/linux_desktop/DesktopEntries.h"
#include "platform/x11/WindowProperties.h"

namespace platform::x11 {

// The application a window belongs to, as the person knows it.
struct WindowApplication {
    QString name; // the desktop entry's name, else the WM_CLASS class
    QString id; // the desktop entry's id without ".desktop", else the class in lower case
};

// Nothing for a window that names no class.
std::optional<WindowApplication> applicationOf(
    XcbConnection& x, xcb_window_t window, const QList<linux_desktop::DesktopEntry>& installed);

} // namespace platform::x11
