#include "platform/capture/ScreenCapture.h"

#include "platform/capture/CaptureMath.h"
#include "platform/capture/DisplayChoice.h"
#include "platform/capture/ImageOps.h"

namespace platform {

ScreenCapture::ScreenCapture(ScreenBackend& backend)
    : backend_(backend)
{
}

void ScreenCapture::useDisplayUnderPointer()
{
    const std::optional<DisplayInfo> display = capture::displayFor(backend_.displays(), std::nullopt, backend_.pointer());
    display_ = display ? std::make_optional(display->id) : std::nullopt;
}

std::optional<DisplayInfo> ScreenCapture::chosen() const
{
    const QList<DisplayInfo> displays = backend_.displays();
    if (displays.isEmpty())
        return std::nullopt;
    for (const DisplayInfo& display : displays) {
        if (display_ && display.id == *display_)
            return display;
    }
    // The chosen display is gone (or none was chosen): the first one.
    return displays.first();
}

QCoro::Task<std::optional<ScreenCapture::Grabbed>> ScreenCapture::grab(int width, WindowSet excluding)
{
    const std::optional<DisplayInfo> display = chosen();
    if (!display)
        co_return std::nullopt;
    const QSize size = capture::pictureSize(width, display->bounds.size());
    const std::optional<QImage> image = co_await backend_.grab(*display, size, excluding);
    if (!image || image->isNull())
        co_return std::nullopt;
    co_return Grabbed { *image, display->bounds };
}

QCoro::Task<std::optional<Shot>> ScreenCapture::shot(WindowSet excluding)
{
    const std::optional<Grabbed> grabbed = co_await grab(kShotWidth, excluding);
    if (!grabbed)
        co_return std::nullopt;
    const std::optional<QByteArray> bytes = capture::jpeg(grabbed->image, 0.65);
    if (!bytes)
        co_return std::nullopt;
    Shot picture;
    picture.jpeg = *bytes;
    picture.base64 = QString::fromLatin1(bytes->toBase64());
    picture.w = grabbed->image.width();
    picture.h = grabbed->image.height();
    picture.scale = grabbed->bounds.width() / grabbed->image.width();
    picture.origin = grabbed->bounds.topLeft();
    co_return picture;
}

std::optional<QRectF> ScreenCapture::displayBounds() const
{
    const std::optional<DisplayInfo> display = chosen();
    if (!display)
        return std::nullopt;
    return display->bounds;
}

std::optional<QPointF> ScreenCapture::pointer() const
{
    return backend_.pointer();
}

std::optional<QString> ScreenCapture::thumb(const QByteArray& jpeg)
{
    return capture::thumbnail(jpeg);
}

QCoro::Task<std::optional<QByteArray>> ScreenCapture::fingerprint(WindowSet excluding)
{
    const std::optional<Grabbed> grabbed = co_await grab(kFingerprintWidth, excluding);
    if (!grabbed)
        co_return std::nullopt;
    co_return capture::fingerprint(grabbed->image);
}

QCoro::Task<std::optional<QString>> ScreenCapture::zoom(QRectF region, Shot shot, WindowSet excluding)
{
    const QList<DisplayInfo> displays = backend_.displays();
    const double nativeScale = displays.isEmpty() ? 2.0 : displays.first().nativeScale;
    const std::optional<DisplayInfo> display = chosen();
    if (!display || shot.w <= 0)
        co_return std::nullopt;
    const std::optional<Grabbed> grabbed = co_await grab(int(display->bounds.width() * nativeScale), excluding);
    if (!grabbed)
        co_return std::nullopt;
    const double perPicturePixel = double(grabbed->image.width()) / shot.w;
    const QRect crop = capture::zoomCrop(region, QSize(shot.w, shot.h), perPicturePixel, grabbed->image.size());
    if (crop.isEmpty())
        co_return std::nullopt;
    const QImage closer = grabbed->image.copy(crop).scaled(
        capture::zoomOutputSize(crop.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::optional<QByteArray> bytes = capture::jpeg(closer, 0.75);
    if (!bytes)
        co_return std::nullopt;
    co_return QString::fromLatin1(bytes->toBase64());
}

} // namespace platform
