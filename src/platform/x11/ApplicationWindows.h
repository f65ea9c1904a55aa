#pragma once

#include "platform/SystemBackend.h"
#include "platform/x11/XcbConnection.h"

#include <functional>

namespace platform::x11 {

// The name of the application a client window belongs to; empty for none.
using WindowNamer = std::function<QString(xcb_window_t window)>;

// The applications the person works in, by their windows: the window
// manager's client list, or the mapped top-level windows where none runs.
// Docks, panels, menus and windows kept off the taskbar do not count. In the
// order their first windows appear, each with the processes of its windows.
QList<SystemApplication> applicationsOfWindows(XcbConnection& x, const WindowNamer& nameOf);

// Asks each window of the application (by name, and of its processes) to
// close. False when none of them could be asked.
bool closeApplicationWindows(XcbConnection& x, const WindowNamer& nameOf, const SystemApplication& application);

} // namespace platform::x11
