#pragma once

#include "core/Clock.h"
#include "platform/Workspace.h"
#include "ui/glow/GlowModel.h"
#include "ui/glow/GlowWindow.h"

namespace ui {

// Switches the glow on and off, sets its mood and draws click ripples.
class GlowController {
public:
    GlowController(core::Clock& clock, platform::Workspace& workspace, GlowWindow& window);

    GlowModel& model() { return model_; }
    const GlowModel& model() const { return model_; }

    void setActive(bool on);
    void setMode(GlowMode mode);
    // `point` is in global screen points.
    void ripple(const QPointF& point);

private:
    core::Clock& clock_;
    platform::Workspace& workspace_;
    GlowWindow& window_;
    GlowModel model_;
};

} // namespace ui
