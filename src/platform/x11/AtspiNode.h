#pragma once

#include "platform/accessibility/AccessibilityBackend.h"
#include "platform/x11/AtspiCall.h"

namespace platform::x11 {

// What the rules read from an element: its name as the title, its description,
// its text (or the text of its value) as the value, and its role, with text
// roles given the names the rules compare.
AccessibleNode describeElement(AtspiAccessible* element, AtspiBudget& budget);

} // namespace platform::x11
