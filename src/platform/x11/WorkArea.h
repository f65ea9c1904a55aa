#pragma once

#include "platform/x11/XcbConnection.h"

#include <QList>
#include <QRect>

namespace platform::x11 {

// The part of `monitor` (root pixels) that panels and docks leave free.
// `gtkWorkAreas` is _GTK_WORKAREAS_D<desktop> (a rectangle per monitor, which
// stays right with several monitors), `netWorkArea` is _NET_WORKAREA (one
// rectangle per desktop, spanning all monitors); either may be empty.
QRect workAreaOf(
    const QRect& monitor, const QList<quint32>& gtkWorkAreas, const QList<quint32>& netWorkArea, int currentDesktop);

// The same, read from the root window's properties.
QRect readWorkArea(XcbConnection& x, const QRect& monitor);

} // namespace platform::x11
