#pragma once

#include "platform/x11/XcbConnection.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform::x11 {

// What a client says about its window in ICCCM and EWMH properties. A missing
// or malformed property is absent.
struct WindowClass {
    QString instance;
    QString className;
};

std::optional<quint32> windowPid(XcbConnection& x, xcb_window_t window);
std::optional<WindowClass> windowClass(XcbConnection& x, xcb_window_t window);
// _NET_WM_NAME, else WM_NAME; empty when the window has neither.
QString windowTitle(XcbConnection& x, xcb_window_t window);
// A window manager has taken it on as a client (it has WM_STATE).
bool isClient(XcbConnection& x, xcb_window_t window);
// A property of 32-bit values of the given type (atoms, windows); empty when
// it is missing or of another type.
QList<quint32> propertyValues(XcbConnection& x, xcb_window_t window, const QByteArray& name, xcb_atom_t type);
// The window a property of the root names (such as _NET_ACTIVE_WINDOW).
std::optional<xcb_window_t> rootWindowProperty(XcbConnection& x, const QByteArray& name);

} // namespace platform::x11
