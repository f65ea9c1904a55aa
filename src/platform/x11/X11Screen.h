#pragma once

#include "platform/capture/ScreenBackend.h"
#include "platform/x11/PixelGrabber.h"
#include "platform/x11/PointerImage.h"
#include "platform/x11/WindowComposer.h"

namespace platform::x11 {

// The X screen for the capture logic: RandR monitors, shared-memory grabs,
// our overlays left out, the pointer drawn in.
class X11Screen final : public ScreenBackend {
public:
    explicit X11Screen(XcbConnection& x);

    QList<DisplayInfo> displays() const override;
    std::optional<QPointF> pointer() const override;
    QCoro::Task<std::optional<QImage>> grab(DisplayInfo display, QSize size, WindowSet excluding) override;
    // The same at once: nothing in a grab waits for anything but the X server.
    std::optional<QImage> picture(const DisplayInfo& display, QSize size, const WindowSet& excluding);

private:
    std::optional<QImage> grabArea(QRect rootArea, const WindowSet& excluding);

    XcbConnection& x_;
    PixelGrabber grabber_;
    WindowComposer composer_;
    PointerImage pointerImage_;
    bool saidPlainGrab_ = false;
};

} // namespace platform::x11
