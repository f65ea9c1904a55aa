#pragma once

#include "platform/linux_desktop/PermissionAnswers.h"

#include <QCoroTask>

namespace platform::linux_desktop {

// The session bus's accessibility switchboard (org.a11y.Bus, run by
// at-spi-bus-launcher), asked without blocking: each call has a time limit and
// an unanswered call counts as "no".
class AccessibilityBus {
public:
    static constexpr int kCallLimitMs = 1000;

    // The accessibility bus's address; empty while there is none.
    static QCoro::Task<QString> address();

    // Whether the accessibility bus is there and toolkit accessibility is on.
    static QCoro::Task<AccessibilityBusState> probe();

    // Sets IsEnabled (the launcher mirrors it into GNOME's
    // toolkit-accessibility); true once the launcher accepted it.
    static QCoro::Task<bool> enable();
};

} // namespace platform::linux_desktop
