#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui::text {

// The system's sans-serif at `pixels` (one point is one logical pixel here).
QFont sans(int pixels, QFont::Weight weight = QFont::Normal);
QFont mono(int pixels);

// One line in `box`, shortened with "…" where `elide` says.
void line(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
    Qt::TextElideMode elide = Qt::ElideRight, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
double lineWidth(const QString& text, const QFont& font);

// Wrapped text from `topLeft`, at most `maxLines` lines (the last one shortened);
// returns the height used.
double wrapped(QPainter& p, const QPointF& topLeft, double width, const QString& text, const QFont& font,
    const QColor& color, int maxLines);

} // namespace ui::text
