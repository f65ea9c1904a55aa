#pragma once

#include "platform/capture/PictureThread.h"
#include "platform/capture/ScreenBackend.h"
#include "platform/gnome/MutterSession.h"
#include "platform/gnome/PipeWireFrames.h"
#include "platform/gnome/ShellOverlayClient.h"

#include <memory>

namespace platform::gnome {

// The screen on GNOME Wayland: the monitor of the session's screen cast, its
// pictures the newest frame of the cast's PipeWire stream. The cast shows
// what the person sees, the host's overlays too, so a picture that leaves
// them out takes them off the screen for as long as one new frame takes.
class GnomeScreen final : public ScreenBackend {
public:
    // How long a first picture may take to arrive after the stream opens.
    static constexpr int kFirstFrameMs = 3000;
    // How long a frame without the overlays may take once the shell painted it.
    static constexpr int kConcealedFrameMs = 50;

    GnomeScreen(core::Clock& clock, MutterSession& session, ShellOverlayClient& overlays);

    QList<DisplayInfo> displays() const override;
    std::optional<QPointF> pointer() const override;
    QCoro::Task<std::optional<QImage>> grab(DisplayInfo display, QSize size, WindowSet excluding) override;
    // The cast's frame comes on the main thread; scaling it and making the
    // product happen on the picture thread.
    QCoro::Task<std::optional<MadePicture>> grabMade(
        DisplayInfo display, QSize size, WindowSet excluding, PictureWork work) override;

private:
    bool openStream();
    // The newest frame at the cast's own size.
    QCoro::Task<std::optional<QImage>> castFrame(WindowSet excluding);
    QCoro::Task<std::optional<QImage>> frameWithoutOverlays();

    core::Clock& clock_;
    MutterSession& session_;
    ShellOverlayClient& overlays_;
    std::optional<quint32> streamNode_;
    std::unique_ptr<PipeWireFrames> frames_;
    capture::PictureThread thread_; // last: it ends before what its jobs use
};

} // namespace platform::gnome
