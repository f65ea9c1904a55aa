/*
 * Chooses a display and turns pictures of it into shots, fingerprints and closer pictures. Each of
 * these hands the private grab() a width and a work function; grab() finds the display, derives
 * the height and passes the work to the backend, which may run it on another thread. The works
 * therefore touch only the image and what they captured by value. The one thing kept between calls
 * is a display's id, looked up afresh in the backend's list each time.
 */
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
    // Without an area the pointer decides, and the first display stands in when the pointer is
    // unknown or on none.
    const std::optional<DisplayInfo> display
        = capture::displayFor(backend_.displays(), std::nullopt, backend_.pointer());
    // Only the id is stored, so bounds and scale are read anew by chosen() and follow a change of
    // the display's settings.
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

QCoro::Task<std::optional<ScreenCapture::Made>> ScreenCapture::grab(int width, WindowSet excluding, PictureWork work)
{
    const std::optional<DisplayInfo> display = chosen();
    if (!display)
        co_return std::nullopt;
    // The height follows the display's shape: 1024 wide on bounds of 1440 by 900 gives 640.
    const QSize size = capture::pictureSize(width, display->bounds.size());
    std::optional<MadePicture> made = co_await backend_.grabMade(*display, size, excluding, std::move(work));
    // An empty size is refused here because shot() divides by the width.
    if (!made || made->size.isEmpty())
        co_return std::nullopt;
    // These are the bounds read before the wait, so they belong to the display the picture was
    // asked of, even if the displays change meanwhile.
    co_return Made { std::move(*made), display->bounds };
}

QCoro::Task<std::optional<Shot>> ScreenCapture::shot(WindowSet excluding)
{
    const auto encode = [](const QImage& image) -> std::optional<MadePicture> {
        std::optional<QByteArray> bytes = capture::jpeg(image, 0.65);
        if (!bytes)
            return std::nullopt;
        // A copy: the grab's memory serves the next picture.
        return MadePicture { image.size(), std::move(*bytes), capture::opaqueCopy(image) };
    };
    const std::optional<Made> made = co_await grab(kShotWidth, excluding, encode);
    if (!made)
        co_return std::nullopt;
    Shot picture;
    picture.jpeg = made->picture.bytes;
    picture.image = made->picture.kept;
    picture.base64 = QString::fromLatin1(picture.jpeg.toBase64());
    picture.w = made->picture.size.width();
    picture.h = made->picture.size.height();
    // Screen points per picture pixel. On a display 1440 points wide this is 1440 / 1024 =
    // 1.40625, so picture column 512 lies 720 points right of the origin.
    picture.scale = made->bounds.width() / picture.w;
    picture.origin = made->bounds.topLeft();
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
    const auto grey = [](const QImage& image) {
        // No picture is kept, since only the grey bytes are wanted.
        return std::make_optional(MadePicture { image.size(), capture::fingerprint(image), {} });
    };
    const std::optional<Made> made = co_await grab(kFingerprintWidth, excluding, grey);
    if (!made)
        co_return std::nullopt;
    co_return made->picture.bytes;
}

QCoro::Task<std::optional<QString>> ScreenCapture::zoom(QRectF region, Shot shot, WindowSet excluding)
{
    const QList<DisplayInfo> displays = backend_.displays();
    const double nativeScale = displays.isEmpty() ? 2.0 : displays.first().nativeScale;
    const std::optional<DisplayInfo> display = chosen();
    if (!display || shot.w <= 0)
        co_return std::nullopt;
    const QSize picture(shot.w, shot.h);
    // Runs on a new, larger picture instead of enlarging the shot; the shot only tells which
    // pixels `region` is measured in.
    const auto closer = [region, picture](const QImage& image) -> std::optional<MadePicture> {
        // Taken from the width that really arrived, not the one requested. With 2880 captured
        // pixels for a shot of 1024 it is 2.8125, so a region from column 100 to 200 covers 281.25
        // to 562.5.
        const double perPicturePixel = double(image.width()) / picture.width();
        const QRect crop = capture::zoomCrop(region, picture, perPicturePixel, image.size());
        // A region wholly outside the picture leaves nothing to enlarge.
        if (crop.isEmpty())
            return std::nullopt;
        // The output size already follows the crop's shape, so the aspect can be ignored; keeping
        // it could miss that size by a pixel.
        std::optional<QByteArray> bytes = capture::jpeg(image.copy(crop).scaled(capture::zoomOutputSize(crop.size()),
                                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            0.75);
        if (!bytes)
            return std::nullopt;
        // The size is that of the whole capture, though the bytes hold just the crop; grab() only
        // needs it not to be empty.
        return MadePicture { image.size(), std::move(*bytes), {} };
    };
    const std::optional<Made> made = co_await grab(int(display->bounds.width() * nativeScale), excluding, closer);
    if (!made)
        co_return std::nullopt;
    co_return QString::fromLatin1(made->picture.bytes.toBase64());
}

} // namespace platform
