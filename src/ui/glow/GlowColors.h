#pragma once

#include <QColor>

#include <array>

namespace ui {

// The glow's colours; each of the first three runs from the top-left corner to the bottom-right.
struct GlowGradient {
    QColor from;
    QColor to;
};
inline const GlowGradient glowCalm { QColor(79, 179, 255), QColor(123, 77, 255) };
inline const GlowGradient glowGreen { QColor(52, 211, 153), QColor(110, 231, 183) };
inline const GlowGradient glowRed { QColor(255, 85, 119), QColor(255, 138, 106) };
// Round a circle: the last stop closes it on the first.
inline const std::array<QColor, 5> appleIntelligenceColors { QColor(79, 179, 255), QColor(123, 77, 255),
    QColor(255, 95, 162), QColor(255, 179, 64), QColor(79, 179, 255) };

} // namespace ui
