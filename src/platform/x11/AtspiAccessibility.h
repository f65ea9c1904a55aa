#pragma once

#include "platform/accessibility/AccessibilityBackend.h"
#include "platform/linux_desktop/InstalledEntries.h"
#include "platform/x11/XcbConnection.h"

namespace platform::x11 {

// The accessibility backend of an X11 desktop: X tells which window is where
// and in front, and which process owns it; AT-SPI tells what that process's
// controls are. Applications are named from their desktop entries.
//
// libatspi's calls are synchronous and run on the calling (main) thread, each
// bounded by what is left of the query's time limit, so a hung application
// costs at most that limit. Our own windows are never read: their answer
// would have to come from the thread that is waiting for it.
class AtspiAccessibility final : public AccessibilityBackend {
public:
    AtspiAccessibility(XcbConnection& x, const linux_desktop::InstalledEntries& installed, int timeLimitMs = 1000);

    QCoro::Task<QList<AccessibleNode>> elementsAt(QPointF at) override;
    QCoro::Task<std::optional<AccessibleNode>> focusedElement() override;
    QCoro::Task<std::optional<FrontApplication>> frontApplication() override;

private:
    QList<AccessibleNode> readElementsAt(QPointF at);
    std::optional<AccessibleNode> readFocusedElement();
    std::optional<FrontApplication> readFrontApplication();

    XcbConnection& x_;
    const linux_desktop::InstalledEntries& installed_;
    int timeLimitMs_;
};

} // namespace platform::x11
