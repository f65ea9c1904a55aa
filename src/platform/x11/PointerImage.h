#pragma once

#include "platform/x11/XcbConnection.h"

#include <xcb/xfixes.h>

#include <QImage>
#include <QRect>

#include <optional>

namespace platform::x11 {

// The X server leaves the pointer out of every grab; the step service needs
// to see where it is, so we draw the current cursor image ourselves.
class PointerImage {
public:
    explicit PointerImage(XcbConnection& x);

    // Asks for the cursor image now, so that its answer comes with the
    // picture's instead of after it.
    void ask();
    // Draws the cursor into `picture`, a grab of `rootArea` at any size.
    void drawInto(QImage& picture, QRect rootArea);

private:
    XcbConnection& x_;
    bool available_;
    std::optional<xcb_xfixes_get_cursor_image_cookie_t> asked_;
};

} // namespace platform::x11
