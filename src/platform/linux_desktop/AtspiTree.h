#pragma once

#include "platform/linux_desktop/AtspiCall.h"

#include <QList>

#include <QPoint>
#include <QRect>
#include <vector>

namespace platform::linux_desktop {

// Finding elements in the accessibility tree. AT-SPI knows nothing of window
// stacking, so the application comes from X (the process that owns the window)
// and the search starts at that application's windows, the ones that cover
// the X window most first. Each finds nothing once the budget is spent.

// The applications a process has registered (usually one).
std::vector<AtspiRef<AtspiAccessible>> applicationsOf(quint32 pid, AtspiBudget& budget);

// The deepest element at a root point, asking each element in turn for its
// child at the point.
AtspiRef<AtspiAccessible> deepestAt(AtspiAccessible* application, QPoint root, QRect window, AtspiBudget& budget);

// The element with the keyboard focus, searched in the window in front first.
// Not every toolkit offers a faster way (Qt has no Collection interface), so
// this walks the shown part of the tree.
AtspiRef<AtspiAccessible> focusedIn(AtspiAccessible* application, QRect window, AtspiBudget& budget);

} // namespace platform::linux_desktop
