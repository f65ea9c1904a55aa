/*
 * Makes a picture of one display in stages: its bounds become a rectangle in root pixels, a source
 * without the excluded windows is composed, that source is brought to the wanted size, and the
 * pointer is drawn on last. Scaling is tried in the X server first, so fewer pixels cross the
 * connection, and falls back to Qt. A broken connection ends the work with no picture.
 */
#include "platform/x11/X11Pictures.h"

#include "core/Log.h"
#include "platform/x11/ScreenLayout.h"

namespace platform::x11 {

X11Pictures::X11Pictures(std::unique_ptr<XcbConnection> x)
    : x_(std::move(x))
{
    // Without a connection the helpers stay null; take() tests x_ before it touches them.
    if (!x_)
        return;
    grabber_ = std::make_unique<PixelGrabber>(*x_);
    composer_ = std::make_unique<WindowComposer>(*x_);
    pointerImage_ = std::make_unique<PointerImage>(*x_);
    scaler_ = std::make_unique<PictureScaler>(*x_);
}

bool X11Pictures::take(
    const DisplayInfo& display, QSize size, const WindowSet& excluding, const std::function<void(QImage&)>& use)
{
    if (!x_ || x_->broken())
        return false;
    pointerImage_->ask();
    const ScreenLayout layout = ScreenLayout::read(*x_);
    const QRect screenArea(0, 0, x_->screen()->width_in_pixels, x_->screen()->height_in_pixels);
    // With the primary monitor at root x 1920, a display at global x -1920 starts at root x 0.
    // Rounding outward may pass the root's edge, where the server refuses a grab, hence the
    // clipping.
    const QRect rootArea = display.bounds.translated(layout.primaryInRoot).toAlignedRect().intersected(screenArea);
    std::optional<QImage> picture = grabArea(rootArea, size, excluding);
    if (!picture)
        return false;
    pointerImage_->drawInto(*picture, rootArea);
    use(*picture);
    return true;
}

std::optional<QImage> X11Pictures::grabArea(QRect rootArea, QSize size, const WindowSet& excluding)
{
    if (rootArea.isEmpty() || size.isEmpty() || x_->broken())
        return std::nullopt;
    if (const std::optional<WindowComposer::Source> source = composer_->without(rootArea, excluding))
        return grabScaled(source->drawable, source->area, size);
    // A connection lost while composing also gives no source; it must not be logged as missing
    // Composite.
    if (x_->broken())
        return std::nullopt;
    if (!saidPlainGrab_) {
        saidPlainGrab_ = true;
        core::logLine(QStringLiteral(
            "Vantoro: the X server cannot leave windows out of a picture (no Composite); our overlays may show"));
    }
    return grabScaled(x_->root(), rootArea, size);
}

std::optional<QImage> X11Pictures::grabScaled(xcb_drawable_t source, QRect area, QSize size)
{
    if (size != area.size()) {
        if (const std::optional<xcb_pixmap_t> scaled = scaler_->scale(source, area, size))
            return grabber_->grab(*scaled, QRect(QPoint(), size));
        if (x_->broken())
            return std::nullopt;
    }
    const std::optional<QImage> full = grabber_->grab(source, area);
    if (!full || full->size() == size)
        return full;
    return full->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace platform::x11
