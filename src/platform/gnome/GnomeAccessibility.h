#pragma once

#include "platform/accessibility/AccessibilityBackend.h"
#include "platform/gnome/ShellWindows.h"

namespace platform::gnome {

// What controls say on GNOME Wayland: AT-SPI as on X11, but the window under
// a point, the focused one and their applications come from the Shell, and a
// Wayland client reports its elements in its own window's coordinates.
class GnomeAccessibility final : public AccessibilityBackend {
public:
    explicit GnomeAccessibility(ShellWindows& shell, int timeLimitMs = 1000);

    QCoro::Task<QList<AccessibleNode>> elementsAt(QPointF at) override;
    QCoro::Task<std::optional<AccessibleNode>> focusedElement() override;
    QCoro::Task<std::optional<FrontApplication>> frontApplication() override;

private:
    QCoro::Task<QList<AccessibleNode>> readElementsAt(QPointF at);

    ShellWindows& shell_;
    int timeLimitMs_;
};

} // namespace platform::gnome
