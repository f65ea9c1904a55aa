#pragma once

#include "platform/Platform.h"
#include "ui/glow/GlowPanel.h"
#include "ui/glow/ShellGlow.h"
#include "ui/island/IslandPanel.h"
#include "ui/island/ShellIsland.h"

#include <memory>
#include <variant>

namespace app {

// The glow's and the island's windows, of the kind the desktop allows: our
// own windows kept above the others, or pictures the desktop's shell shows.
class OverlayWindows {
public:
    OverlayWindows(platform::OverlayHost host, ui::IslandModel& island, core::Clock& clock,
        platform::Workspace& workspace, ui::FrameTicker& ticker);

    ui::GlowWindow& glow();
    // The glow's model; call once, before the island first shows.
    void watch(const ui::GlowModel& model);
    // The overlays go to the monitor that shows most of `area` (global
    // points), with nothing to the one with the pointer.
    void follow(const std::optional<QRectF>& area);
    // What captures leave out: the overlays on screen now.
    platform::WindowSet shown() const;

    struct OwnWindows {
        OwnWindows(platform::Overlays& overlays, ui::IslandModel& island, core::Clock& clock,
            platform::Workspace& workspace, ui::FrameTicker& ticker);
        platform::Overlays& overlays;
        ui::GlowPanel glow;
        ui::IslandPanel island;
    };
    // Our own windows, unless the desktop's shell draws the overlays.
    OwnWindows* own();

private:
    struct ShellDrawn {
        ShellDrawn(platform::ShellOverlays& shell, ui::IslandModel& island, core::Clock& clock,
            platform::Workspace& workspace, ui::FrameTicker& ticker);
        ui::ShellGlow glow;
        ui::ShellIsland island;
    };

    std::variant<std::unique_ptr<OwnWindows>, std::unique_ptr<ShellDrawn>> windows_;
};

} // namespace app
