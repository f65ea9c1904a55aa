#pragma once

namespace ui {

enum class Ease { linear, in, out, inOut };

// Cubic easing of a fraction 0..1 (clamped).
double eased(Ease ease, double fraction);
// Its slope, for handing the speed on when a curve is replaced by a spring.
double easedSlope(Ease ease, double fraction);

} // namespace ui
