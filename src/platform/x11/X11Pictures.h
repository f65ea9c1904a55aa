#pragma once

#include "platform/capture/ScreenBackend.h"
#include "platform/x11/PictureScaler.h"
#include "platform/x11/PixelGrabber.h"
#include "platform/x11/PointerImage.h"
#include "platform/x11/WindowComposer.h"

#include <memory>

namespace platform::x11 {

// Takes pictures of the X screen on a connection of its own, so that it can
// work on the picture thread while the main thread's connection answers
// everything else. Used from one thread at a time.
class X11Pictures {
public:
    // Nothing is taken when the connection did not open.
    explicit X11Pictures(std::unique_ptr<XcbConnection> x);

    // The display scaled to `size`, without the excluded windows and with the
    // pointer drawn, handed to `use` before the next picture may reuse its
    // memory; false when there is no picture.
    bool take(
        const DisplayInfo& display, QSize size, const WindowSet& excluding, const std::function<void(QImage&)>& use);

private:
    std::optional<QImage> grabArea(QRect rootArea, QSize size, const WindowSet& excluding);
    std::optional<QImage> grabScaled(xcb_drawable_t source, QRect area, QSize size);

    std::unique_ptr<XcbConnection> x_;
    std::unique_ptr<PixelGrabber> grabber_;
    std::unique_ptr<WindowComposer> composer_;
    std::unique_ptr<PointerImage> pointerImage_;
    std::unique_ptr<PictureScaler> scaler_;
    bool saidPlainGrab_ = false;
};

} // namespace platform::x11
