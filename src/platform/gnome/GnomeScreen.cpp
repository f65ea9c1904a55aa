#include "platform/gnome/GnomeScreen.h"

namespace platform::gnome {

namespace {

constexpr int kFirstFrameLookMs = 20;

} // namespace

GnomeScreen::GnomeScreen(core::Clock& clock, MutterSession& session)
    : clock_(clock)
    , session_(session)
{
}

QList<DisplayInfo> GnomeScreen::displays() const
{
    if (!session_.started())
        return {};
    return { DisplayInfo { 0, session_.monitor(), 1 } };
}

std::optional<QPointF> GnomeScreen::pointer() const
{
    if (const std::optional<QPointF> last = session_.lastPointer())
        return last;
    if (!session_.started())
        return std::nullopt;
    return session_.monitor().center();
}

QCoro::Task<std::optional<QImage>> GnomeScreen::grab(DisplayInfo, QSize size, WindowSet)
{
    if (!frames_ && session_.pipeWireNode())
        frames_ = std::make_unique<PipeWireFrames>(*session_.pipeWireNode());
    if (!frames_ || !frames_->connected())
        co_return std::nullopt;
    // A stream just opened sends its first frame within a moment.
    for (int waited = 0; frames_->frames() == 0 && waited < kFirstFrameMs; waited += kFirstFrameLookMs)
        co_await clock_.sleep(kFirstFrameLookMs);
    std::optional<QImage> frame = frames_->newest();
    if (!frame)
        co_return std::nullopt;
    if (frame->size() == size)
        co_return frame;
    co_return frame->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace platform::gnome
