#pragma once

#include "core/Clock.h"
#include "platform/ShellOverlays.h"
#include "platform/Workspace.h"
#include "ui/glow/GlowFade.h"
#include "ui/glow/GlowView.h"
#include "ui/glow/GlowWindow.h"

#include <QPointer>
#include <QSet>

#include <optional>

namespace ui {

// The glow where the desktop's shell shows it: the host draws each layer once
// per screen size and sends it when first needed; the shell fades, breathes,
// flashes and ripples it from the model's changes, so the host draws no frames.
class ShellGlow final : public QObject, public GlowWindow {
    Q_OBJECT
public:
    ShellGlow(core::Clock& clock, platform::Workspace& workspace, platform::ShellOverlays& shell);
    ~ShellGlow() override;

    // The model shown; the controller that owns it is made after the window.
    void watch(const GlowModel& model);

    std::optional<QRectF> mainScreenFrame() const override;
    void showOn(const QRectF& frame) override;
    void takeOffScreen() override;
    double alpha() const override { return fade_.alpha(); }
    void fadeTo(double alpha, double seconds, std::function<void()> done) override;

    // What captures leave out, while the glow is on screen.
    std::optional<quint32> windowNumber() const;

private:
    struct Seen {
        GlowMode mode = GlowMode::calm;
        double flashAt = 0;
        double shotAt = 0;
        QSet<QUuid> ripples;
    };
    void modelChanged();
    void showMood();
    // Sends the layer unless the shell has it for this size.
    void ensureLayer(platform::GlowLayer layer);

    core::Clock& clock_;
    platform::Workspace& workspace_;
    platform::ShellOverlays& shell_;
    QPointer<const GlowModel> model_;
    GlowView view_;
    GlowFade fade_;
    Seen seen_;
    QRectF frame_;
    QSet<platform::GlowLayer> sent_;
    bool onScreen_ = false;
};

} // namespace ui
