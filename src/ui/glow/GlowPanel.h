#pragma once

#include "platform/Workspace.h"
#include "ui/glow/GlowWindow.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace ui {

// The glow's window: borderless, above other windows, never focused, and
// transparent to the mouse so clicks reach what is underneath. It goes on
// screen only where windows can be see-through: without a compositor a
// screen-sized window would hide the desktop.
class GlowPanel final : public QWidget, public GlowWindow {
    Q_OBJECT
public:
    explicit GlowPanel(platform::Workspace& workspace);

    std::optional<QRectF> mainScreenFrame() const override;
    void showOn(const QRectF& frame) override;
    void takeOffScreen() override;
    double alpha() const override { return alpha_; }
    void fadeTo(double alpha, double seconds, std::function<void()> done) override;

    // The window number captures leave out, while the panel is on screen.
    std::optional<quint32> windowNumber() const;

private:
    void setAlpha(double alpha);

    platform::Workspace& workspace_;
    double alpha_ = 0;
    QPointer<QVariantAnimation> fade_;
    std::function<void()> fadeDone_;
};

} // namespace ui
