#pragma once

#include <QColor>

#include <algorithm>

namespace ui::colors {

inline const QColor kErrorRed(255, 85, 119);
inline const QColor kSuccessGreen(52, 211, 153);
inline const QColor kAskingOrange(255, 138, 61);
inline const QColor kLinkBlue(79, 179, 255);

// Text and glyphs are white at various opacities.
inline QColor white(double alpha)
{
    QColor color(Qt::white);
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return color;
}

} // namespace ui::colors
