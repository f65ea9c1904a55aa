#pragma once

#include "core/Clock.h"
#include "platform/ShellOverlays.h"
#include "platform/Workspace.h"
#include "ui/island/IslandController.h"
#include "ui/island/IslandView.h"
#include "ui/island/IslandWindow.h"
#include "ui/motion/FrameTicker.h"

#include <optional>

namespace ui {

// The island where the desktop's shell shows it: each frame drawn here as a
// picture and handed to the shell, which keeps it above every window; a
// click comes back in the island's own points, and only the island's outline
// takes one.
class ShellIsland final : public QObject, public IslandWindow {
    Q_OBJECT
public:
    ShellIsland(IslandModel& model, core::Clock& clock, platform::Workspace& workspace, platform::ShellOverlays& shell,
        FrameTicker& ticker, QImage mascot = {});
    ~ShellIsland() override;

    // What captures leave out, while the island is on screen.
    std::optional<quint32> windowNumber() const;

    std::optional<QRectF> screenFrame() const override;
    std::optional<QRectF> screenWorkArea() const override;
    bool onScreen() const override { return onScreen_; }
    QRectF frame() const override { return frame_; }
    void setFrame(const QRectF& frame) override;
    void showAt(const QRectF& frame) override;
    void takeOffScreen() override;

private:
    void animate();
    // Draws on the next turn of the loop, once for any number of changes.
    void drawSoon();
    void draw();

    platform::ShellOverlays& shell_;
    FrameTicker& ticker_;
    IslandView view_;
    IslandController controller_;
    QRectF frame_;
    bool onScreen_ = false;
    bool drawQueued_ = false;
};

} // namespace ui
