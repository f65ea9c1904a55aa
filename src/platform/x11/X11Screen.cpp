#include "platform/x11/X11Screen.h"

#include "core/Log.h"
#include "platform/x11/ScreenLayout.h"

namespace platform::x11 {

X11Screen::X11Screen(XcbConnection& x)
    : x_(x)
    , grabber_(x)
    , composer_(x)
    , pointerImage_(x)
{
}

QList<DisplayInfo> X11Screen::displays() const
{
    return ScreenLayout::read(x_).displays;
}

std::optional<QPointF> X11Screen::pointer() const
{
    if (x_.broken())
        return std::nullopt;
    return ScreenLayout::read(x_).pointer(x_);
}

QCoro::Task<std::optional<QImage>> X11Screen::grab(DisplayInfo display, QSize size, WindowSet excluding)
{
    co_return picture(display, size, excluding);
}

std::optional<QImage> X11Screen::picture(const DisplayInfo& display, QSize size, const WindowSet& excluding)
{
    const ScreenLayout layout = ScreenLayout::read(x_);
    const QRect screenArea(0, 0, x_.screen()->width_in_pixels, x_.screen()->height_in_pixels);
    const QRect rootArea = display.bounds.translated(layout.primaryInRoot).toAlignedRect().intersected(screenArea);
    std::optional<QImage> picture = grabArea(rootArea, excluding);
    if (!picture)
        return std::nullopt;
    pointerImage_.drawInto(*picture, rootArea);
    if (picture->size() == size)
        return picture->copy();
    return picture->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> X11Screen::grabArea(QRect rootArea, const WindowSet& excluding)
{
    if (rootArea.isEmpty() || x_.broken())
        return std::nullopt;
    if (composer_.covers(rootArea, excluding)) {
        const std::optional<xcb_pixmap_t> scene = composer_.compose(rootArea, excluding);
        if (scene)
            return grabber_.grab(*scene, QRect(QPoint(), rootArea.size()));
        if (x_.broken())
            return std::nullopt;
        if (!saidPlainGrab_) {
            saidPlainGrab_ = true;
            core::logLine(QStringLiteral(
                "Vantoro: the X server cannot leave windows out of a picture (no Composite); our overlays may show"));
        }
    }
    return grabber_.grab(x_.root(), rootArea);
}

} // namespace platform::x11
