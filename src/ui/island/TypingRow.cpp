/*
 * Paints one row of typed text behind a keyboard glyph, with a caret after the last character. The
 * blink is worked out from the time passed in alone, so no state is kept between frames.
 */
#include "ui/island/TypingRow.h"

#include "ui/island/Glyphs.h"
#include "ui/island/IslandColors.h"
#include "ui/island/IslandText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

using colors::white;

namespace {

constexpr double kFade = 0.12;

} // namespace

double caretOpacity(double t)
{
    // Counts half seconds; even ones show the caret. At t = 0.06 it is half faded in, at 0.56 half
    // faded out, and at 0.7 gone.
    const double halves = std::floor(2 * t);
    const double into = (2 * t - halves) / 2; // seconds since the last change
    const bool on = std::fmod(halves, 2.0) == 0;
    const double fade = std::min(into / kFade, 1.0);
    return on ? fade : 1 - fade;
}

void drawTypingRow(QPainter& p, const QRectF& row, const QString& text, double t)
{
    glyphs::keyboard(p, QRectF(row.left(), row.center().y() - 5.5, 11, 11), white(0.45));
    const double x = row.left() + 13 + 4 + 2;
    const QFont font = text::mono(13);
    // Keeps back the 2 point gap and the 2 point caret, so the caret stays inside the row when the
    // text fills it.
    const double room = std::max(0.0, row.right() - x - 2 - 2);
    QString flat = text;
    // A line break would spoil the single line, so each becomes a space.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = QFontMetricsF(font).elidedText(flat, Qt::ElideLeft, room);
    const double width = text::lineWidth(shown, font);
    text::line(p, QRectF(x, row.top(), width + 1, row.height()), shown, font, white(0.92), Qt::ElideNone);
    const double base = p.opacity();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(base * caretOpacity(t));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(x + width + 2, row.center().y() - 7.5, 2, 15), 1, 1);
    p.restore();
}

} // namespace ui
