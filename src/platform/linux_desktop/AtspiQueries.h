#pragma once

#include "platform/accessibility/AccessibilityBackend.h"
#include "platform/linux_desktop/AtspiCall.h"

#include <QCoroTask>
#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

namespace platform::linux_desktop {

// The questions every Linux backend asks of one process's applications, once
// it has found the window: points and the window's area are in the
// coordinates the process reports (the screen's on X11, the window's own on
// Wayland). Each answers with nothing once the budget is spent.

// The element at a point, then its parent and its grandparent.
QList<AccessibleNode> elementsOfProcessAt(quint32 pid, QPoint at, QRect window, AtspiBudget& budget);

// The element with the keyboard focus.
std::optional<AccessibleNode> focusedOfProcess(quint32 pid, QRect window, AtspiBudget& budget);

// Browsers answer a point in a page from their last hit test and ask the page
// for the element there meanwhile (Chromium's answer came within 25 ms): while
// `ask` finds a web document under the point, it is asked again for a moment.
QCoro::Task<QList<AccessibleNode>> askedUntilThePageAnswers(std::function<QCoro::Task<QList<AccessibleNode>>()> ask);

} // namespace platform::linux_desktop
