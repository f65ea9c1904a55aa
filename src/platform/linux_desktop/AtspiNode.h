#pragma once

#include "platform/accessibility/AccessibilityBackend.h"
#include "platform/linux_desktop/AtspiCall.h"

namespace platform::linux_desktop {

// What the rules read from an element: its name as the title, its description,
// its text (or the text of its value) as the value, and its role, with text
// roles given the names the rules compare.
AccessibleNode describeElement(AtspiAccessible* element, AtspiBudget& budget);

} // namespace platform::linux_desktop
