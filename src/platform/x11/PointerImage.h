#pragma once

#include "platform/x11/XcbConnection.h"

#include <QImage>
#include <QRect>

namespace platform::x11 {

// The X server leaves the pointer out of every grab; the step service needs
// to see where it is, so we draw the current cursor image ourselves.
class PointerImage {
public:
    explicit PointerImage(XcbConnection& x);

    // Draws the cursor into `picture`, a grab of `rootArea` at full resolution.
    void drawInto(QImage& picture, QRect rootArea);

private:
    XcbConnection& x_;
    bool available_;
};

} // namespace platform::x11
