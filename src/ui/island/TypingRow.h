#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace ui {

// The caret shows during the first half of every second and fades over 0.12 s at each change.
double caretOpacity(double t);
// The text being typed, newest characters kept, with a blinking caret; 20 points high.
void drawTypingRow(QPainter& p, const QRectF& row, const QString& text, double t);

} // namespace ui
