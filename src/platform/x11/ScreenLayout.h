#pragma once

#include "platform/capture/ScreenBackend.h"
#include "platform/x11/XcbConnection.h"

#include <QPoint>

namespace platform::x11 {

// The monitors of the X screen. Global points have their origin at the top-left
// of the primary monitor, as everywhere in the host; X counts from the root
// window's corner, so a monitor left of the primary has a negative x.
struct ScreenLayout {
    QList<DisplayInfo> displays; // the primary first
    QPoint primaryInRoot; // where global (0, 0) is on the root window

    QPoint toRoot(QPointF global) const;
    QPointF fromRoot(QPoint root) const;
    // The pointer in global points; nothing when it is on another X screen.
    std::optional<QPointF> pointer(XcbConnection& x) const;

    // RandR monitors; the whole root as one display where RandR has none.
    static ScreenLayout read(XcbConnection& x);
};

} // namespace platform::x11
