/*
 * Answers layout questions directly on the caller's connection and sends the slow work, taking
 * pictures, to the picture thread. Both grabs follow one path: a job copies the arguments, runs
 * X11Pictures::take() on that thread, and its result resumes the waiting coroutine.
 */
#include "platform/x11/X11Screen.h"

#include "platform/capture/ImageOps.h"
#include "platform/x11/ScreenLayout.h"

namespace platform::x11 {

// If the second connection does not open, displays() and pointer() still work, but grabs give no
// picture.
X11Screen::X11Screen(XcbConnection& x)
    : x_(x)
    , pictures_(XcbConnection::open())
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
    // Named, not built inside the co_await: g++ 12 miscompiles that.
    std::function<std::optional<QImage>()> job = [this, display, size, excluding] {
        std::optional<QImage> copy;
        // The picture's memory may be reused by the next take, so a copy leaves the job; it stays
        // unset when take() fails.
        pictures_.take(display, size, excluding, [&copy](QImage& picture) { copy = capture::opaqueCopy(picture); });
        return copy;
    };
    co_return co_await thread_.run(std::move(job));
}

QCoro::Task<std::optional<MadePicture>> X11Screen::grabMade(
    DisplayInfo display, QSize size, WindowSet excluding, PictureWork work)
{
    std::function<std::optional<MadePicture>()> job = [this, display, size, excluding, work] {
        std::optional<MadePicture> made;
        // The work runs on the picture thread and must be done with the picture's memory when it
        // returns.
        pictures_.take(display, size, excluding, [&made, &work](QImage& picture) { made = work(picture); });
        return made;
    };
    co_return co_await thread_.run(std::move(job));
}

} // namespace platform::x11
