#pragma once

#include <QColor>

#include <algorithm>
#include <cstdlib>

// The grey a test paints behind the overlays it looks at.
inline const QColor kBackdrop(128, 128, 128);

// How far apart two colours are: their largest difference in one channel.
inline int colourDistance(QColor a, QColor b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}
