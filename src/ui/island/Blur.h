#pragma once

#include <QImage>

namespace ui {

// A soft blur of about `radius` logical pixels: scaled down, box-blurred and
// scaled back up, which costs a fraction of a true Gaussian and reads the same
// at the sizes the island uses.
QImage blurred(const QImage& image, double radius);

} // namespace ui
