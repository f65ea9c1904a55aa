#pragma once

#include "platform/x11/WindowProperties.h"

#include <QList>
#include <QPoint>
#include <QRect>

namespace platform::x11 {

// An application's top-level window: the client window inside any window
// manager's frame, and who owns it.
struct ClientWindow {
    xcb_window_t window = XCB_WINDOW_NONE;
    QRect area; // on the root window
    std::optional<quint32> pid;
};

// The client window that a click at a root point would reach: the highest
// mapped window there whose input shape takes the point (see-through overlays
// let clicks pass). Nothing when that window belongs to no application we can
// name; the window beneath it is hidden there, so it is no answer either.
std::optional<ClientWindow> clientAt(XcbConnection& x, QPoint root);

// The applications' client windows: the window manager's client list, else
// (no window manager) the mapped top-level windows.
QList<xcb_window_t> clientWindows(XcbConnection& x);

// The window in front: the window manager's active window, else the one with
// the keyboard focus (with focus following the pointer, the one under it).
std::optional<ClientWindow> frontClient(XcbConnection& x);

} // namespace platform::x11
