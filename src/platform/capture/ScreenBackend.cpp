/*
 * The default for backends without a picture thread of their own: the work runs where the
 * coroutine resumes after grab(), and is never called with a null image.
 */
#include "platform/capture/ScreenBackend.h"

namespace platform {

QCoro::Task<std::optional<MadePicture>> ScreenBackend::grabMade(
    DisplayInfo display, QSize size, WindowSet excluding, PictureWork work)
{
    const std::optional<QImage> image = co_await grab(display, size, excluding);
    if (!image || image->isNull())
        co_return std::nullopt;
    co_return work(*image);
}

} // namespace platform
