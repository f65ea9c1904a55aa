#pragma once

#include "core/Clock.h"
#include "platform/Overlays.h"
#include "platform/Workspace.h"
#include "ui/glow/GlowFade.h"
#include "ui/glow/GlowView.h"
#include "ui/glow/GlowWindow.h"
#include "ui/motion/FrameTicker.h"

#include <QPointer>
#include <QWidget>

namespace ui {

// The glow's window: the whole main screen, above everything, never focused,
// and transparent to the mouse so clicks reach what is underneath. Without a
// compositor it is cut down to the edge band, so the screen inside stays
// visible. It draws a frame only while something moves.
class GlowPanel final : public QWidget, public GlowWindow {
    Q_OBJECT
public:
    GlowPanel(core::Clock& clock, platform::Workspace& workspace, platform::Overlays& overlays, FrameTicker& ticker);
    ~GlowPanel() override;

    // The model drawn; the controller that owns it is made after the window.
    void watch(const GlowModel& model);

    std::optional<QRectF> mainScreenFrame() const override;
    void showOn(const QRectF& frame) override;
    void takeOffScreen() override;
    double alpha() const override;
    void fadeTo(double alpha, double seconds, std::function<void()> done) override;

    // Between showOn and takeOffScreen. Once shown the window stays mapped,
    // cut down to nothing while off screen.
    bool onScreen() const { return onScreen_; }
    // The window number captures leave out, while the panel is on screen.
    std::optional<quint32> windowNumber() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlowMoment moment() const;
    void frame();
    void keepFrames();
    void applyShape();
    void adopt();

    core::Clock& clock_;
    platform::Workspace& workspace_;
    platform::Overlays& overlays_;
    FrameTicker& ticker_;
    QPointer<const GlowModel> model_;
    GlowView view_;
    GlowFade fade_;
    QRegion painted_;
    bool adopted_ = false;
    bool onScreen_ = false;
};

} // namespace ui
