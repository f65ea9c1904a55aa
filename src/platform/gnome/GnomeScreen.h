#pragma once

#include "platform/capture/ScreenBackend.h"
#include "platform/gnome/MutterSession.h"
#include "platform/gnome/PipeWireFrames.h"

#include <memory>

namespace platform::gnome {

// The screen on GNOME Wayland: the monitor of the session's screen cast, its
// pictures the newest frame of the cast's PipeWire stream.
class GnomeScreen final : public ScreenBackend {
public:
    // How long a first picture may take to arrive after the stream opens.
    static constexpr int kFirstFrameMs = 3000;

    GnomeScreen(core::Clock& clock, MutterSession& session);

    QList<DisplayInfo> displays() const override;
    std::optional<QPointF> pointer() const override;
    QCoro::Task<std::optional<QImage>> grab(DisplayInfo display, QSize size, WindowSet excluding) override;

private:
    core::Clock& clock_;
    MutterSession& session_;
    std::unique_ptr<PipeWireFrames> frames_;
};

} // namespace platform::gnome
