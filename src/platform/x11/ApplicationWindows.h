#pragma once

#include "platform/SystemBackend.h"
#include "platform/linux_desktop/DesktopEntries.h"
#include "platform/x11/XcbConnection.h"

namespace platform::x11 {

// The applications the person works in, by their windows: the window
// manager's client list, or the mapped top-level windows where none runs.
// Docks, panels, menus and windows kept off the taskbar do not count. Named
// as the person knows them (the desktop entry, else the window class), in the
// order their first windows appear, each with the processes of its windows.
QList<SystemApplication> applicationsOfWindows(XcbConnection& x, const QList<linux_desktop::DesktopEntry>& installed);

// Asks each window of the application (by name, and of its processes) to
// close. False when none of them could be asked.
bool closeApplicationWindows(
    XcbConnection& x, const QList<linux_desktop::DesktopEntry>& installed, const SystemApplication& application);

} // namespace platform::x11
