#pragma once

#include "platform/capture/PictureThread.h"
#include "platform/capture/ScreenBackend.h"
#include "platform/x11/X11Pictures.h"

namespace platform::x11 {

// The X screen for the capture logic: RandR monitors read on the main
// connection, pictures taken and made into their products on the picture
// thread over a connection of its own.
class X11Screen final : public ScreenBackend {
public:
    explicit X11Screen(XcbConnection& x);

    QList<DisplayInfo> displays() const override;
    std::optional<QPointF> pointer() const override;
    QCoro::Task<std::optional<QImage>> grab(DisplayInfo display, QSize size, WindowSet excluding) override;
    QCoro::Task<std::optional<MadePicture>> grabMade(
        DisplayInfo display, QSize size, WindowSet excluding, PictureWork work) override;

private:
    XcbConnection& x_;
    X11Pictures pictures_; // touched only by jobs on thread_
    capture::PictureThread thread_; // last: it ends before what its jobs use
};

} // namespace platform::x11
