#pragma once

#include <QPixmap>

namespace ui {

// The Vantoro mark: a filled disc leaning on a ring, white on a violet tile.
// Drawn in code, so the host ships no image files.
QPixmap logo(int size, qreal devicePixelRatio = 1.0);

} // namespace ui
