#pragma once

#include "platform/x11/XcbConnection.h"

namespace platform::x11 {

// Asks a client window to close, as its close button would: through the
// window manager where it offers that (_NET_CLOSE_WINDOW), else with a
// WM_DELETE_WINDOW message to the client. A window that does not take that
// message is left alone (false): closing it would mean killing its client.
bool askToClose(XcbConnection& x, xcb_window_t window);

} // namespace platform::x11
