#pragma once

#include "core/Clock.h"
#include "platform/Overlays.h"
#include "platform/Workspace.h"
#include "ui/island/IslandController.h"
#include "ui/island/IslandView.h"
#include "ui/island/IslandWindow.h"
#include "ui/motion/FrameTicker.h"

#include <QWidget>

#include <optional>

namespace ui {

// The island's window: borderless, above everything on every workspace, never
// focused. Clicks count only inside the island's outline; the transparent
// margin passes them to what is below. Without a compositor only the outline
// shows, drawn opaque.
class IslandPanel final : public QWidget, public IslandWindow {
    Q_OBJECT
public:
    IslandPanel(IslandModel& model, core::Clock& clock, platform::Workspace& workspace, platform::Overlays& overlays,
        FrameTicker& ticker, QImage mascot = {});
    ~IslandPanel() override;

    // The window number captures leave out, while the panel is on screen.
    std::optional<quint32> windowNumber() const;
    IslandController& controller() { return controller_; }

    std::optional<QRectF> screenFrame() const override;
    std::optional<QRectF> screenWorkArea() const override;
    bool onScreen() const override { return isVisible(); }
    QRectF frame() const override { return QRectF(geometry()); }
    void setFrame(const QRectF& frame) override;
    void showAt(const QRectF& frame) override;
    void takeOffScreen() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void animate();
    void updateRegions();

    platform::Overlays& overlays_;
    FrameTicker& ticker_;
    IslandView view_;
    IslandController controller_;
    bool adopted_ = false;
    QRegion shape_;
};

} // namespace ui
