#pragma once

#include "agent/windows/SetupWindow.h"
#include "core/Clock.h"
#include "core/DelayedAction.h"
#include "platform/Permissions.h"
#include "ui/setup/SetupModel.h"
#include "ui/setup/SetupSurface.h"

#include <functional>
#include <memory>

namespace ui {

// Guides the person to the two permissions: one window, made at the first
// show and reused, watched once a second while in use, closed shortly after
// both are granted.
class Setup final : public agent::SetupWindow {
public:
    static constexpr int kPollMs = 1000;
    static constexpr int kCloseAfterMs = 900;
    static constexpr int kMoveAfterMs = 1200;

    using SurfaceFactory = std::function<std::unique_ptr<SetupSurface>(Setup&)>;

    // `restart` starts a new host and ends this one.
    Setup(core::Clock& clock, platform::Permissions& permissions, SurfaceFactory makeSurface,
        std::function<void()> restart);
    ~Setup() override;

    void show(bool openFirstMissing) override;
    void close();

    // The window's own actions.
    void turnOnAccessibility();
    void turnOnOverlays();
    void restart();

    SetupModel& model() { return model_; }
    bool polling() const { return polling_; }
    SetupSurface* surface() const { return surface_.get(); }

private:
    QCoro::Task<> pollEverySecond(quint64 generation);

    core::Clock& clock_;
    platform::Permissions& permissions_;
    SurfaceFactory makeSurface_;
    std::function<void()> restart_;
    SetupModel model_;
    std::unique_ptr<SetupSurface> surface_;
    bool polling_ = false;
    // A newer show or a close ends the older poll at its next wake.
    quint64 generation_ = 0;
    core::DelayedAction closing_;
    core::DelayedAction moving_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace ui
