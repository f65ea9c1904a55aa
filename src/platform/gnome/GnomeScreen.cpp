#include "platform/gnome/GnomeScreen.h"

namespace platform::gnome {

namespace {

constexpr int kFirstFrameLookMs = 20;
constexpr int kRelinkAfterMs = 1000;
constexpr int kConcealedFrameLookMs = 4;

QImage fitted(const QImage& frame, QSize size)
{
    if (frame.size() == size)
        return frame;
    return frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

GnomeScreen::GnomeScreen(core::Clock& clock, MutterSession& session, ShellOverlayClient& overlays)
    : clock_(clock)
    , session_(session)
    , overlays_(overlays)
{
}

QList<DisplayInfo> GnomeScreen::displays() const
{
    // The session remembers its monitor after it ends for want of use.
    if (session_.monitor().isEmpty())
        return {};
    return { DisplayInfo { 0, session_.monitor(), 1 } };
}

std::optional<QPointF> GnomeScreen::pointer() const
{
    if (const std::optional<QPointF> last = session_.lastPointer())
        return last;
    if (session_.monitor().isEmpty())
        return std::nullopt;
    return session_.monitor().center();
}

bool GnomeScreen::openStream()
{
    // A session that ended and started again casts on a new node.
    if (streamNode_ != session_.pipeWireNode()) {
        frames_.reset();
        streamNode_ = session_.pipeWireNode();
        if (streamNode_)
            frames_ = std::make_unique<PipeWireFrames>(*streamNode_);
    }
    return frames_ && frames_->connected();
}

QCoro::Task<std::optional<QImage>> GnomeScreen::grab(DisplayInfo, QSize size, WindowSet excluding)
{
    const std::optional<QImage> frame = co_await castFrame(excluding);
    if (!frame)
        co_return std::nullopt;
    co_return fitted(*frame, size);
}

QCoro::Task<std::optional<MadePicture>> GnomeScreen::grabMade(
    DisplayInfo, QSize size, WindowSet excluding, PictureWork work)
{
    const std::optional<QImage> frame = co_await castFrame(excluding);
    if (!frame)
        co_return std::nullopt;
    // Named, not built inside the co_await: g++ 12 miscompiles that.
    std::function<std::optional<MadePicture>()> job
        = [frame = *frame, size, work] { return work(fitted(frame, size)); };
    co_return co_await thread_.run(std::move(job));
}

QCoro::Task<std::optional<QImage>> GnomeScreen::castFrame(WindowSet excluding)
{
    const bool started = co_await session_.ensureStarted();
    if (!started) {
        qWarning("screen cast: Mutter's session did not start");
        co_return std::nullopt;
    }
    if (!openStream()) {
        qWarning("screen cast: PipeWire stream %u could not be opened", session_.pipeWireNode().value_or(0));
        co_return std::nullopt;
    }
    // A stream just opened sends its first frame within a moment. Mutter
    // casts only what it paints: a first frame lost to the link's setup on a
    // still screen is sent again when a stream links anew.
    for (int waited = 0; frames_->frames() == 0 && waited < kFirstFrameMs; waited += kFirstFrameLookMs) {
        if (waited == kRelinkAfterMs)
            frames_ = std::make_unique<PipeWireFrames>(*streamNode_);
        co_await clock_.sleep(kFirstFrameLookMs);
    }
    if (frames_->frames() == 0)
        qWarning("screen cast: no frame within %d ms", kFirstFrameMs);
    std::optional<QImage> frame;
    if (excluding.isEmpty())
        frame = frames_->newest();
    else
        frame = co_await frameWithoutOverlays();
    co_return frame;
}

QCoro::Task<std::optional<QImage>> GnomeScreen::frameWithoutOverlays()
{
    // First the overlays miss a single frame, picked out by the time the
    // compositor stamped on it.
    frames_->holdFrom(PipeWireFrames::monotonicNs());
    const std::optional<ShellOverlayClient::Concealed> once = co_await overlays_.conceal(false);
    if (once && !once->wereShown) {
        frames_->stopHolding();
        co_return frames_->newest();
    }
    if (once) {
        for (int waited = 0; waited < kConcealedFrameMs; waited += kConcealedFrameLookMs) {
            if (std::optional<QImage> frame = frames_->heldBetween(once->hiddenAt, once->backAt)) {
                frames_->stopHolding();
                co_return frame;
            }
            co_await clock_.sleep(kConcealedFrameLookMs);
        }
    }
    frames_->stopHolding();
    // The cast skipped that frame (or the shell did not answer): they stay
    // off until a frame arrives, whatever its stamp.
    const std::optional<ShellOverlayClient::Concealed> held = co_await overlays_.conceal(true);
    if (held && held->wereShown) {
        const quint64 painted = frames_->frames();
        for (int waited = 0; frames_->frames() == painted && waited < kConcealedFrameMs;
             waited += kConcealedFrameLookMs)
            co_await clock_.sleep(kConcealedFrameLookMs);
    }
    std::optional<QImage> frame = frames_->newest();
    overlays_.reveal();
    co_return frame;
}

} // namespace platform::gnome
