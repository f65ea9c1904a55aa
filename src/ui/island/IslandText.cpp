/*
 * Builds the island's fonts by pixel size and paints text with them, either as one shortened line
 * or as a limited number of wrapped rows. The painting functions leave their font and pen set on
 * the painter.
 */
#include "ui/island/IslandText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace ui::text {

QFont sans(int pixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QFont mono(int pixels)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    return font;
}

void line(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
    Qt::TextElideMode elide, Qt::Alignment align)
{
    QString flat = text;
    // A line break becomes a space, so the text is measured as the single line it is drawn as.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = QFontMetricsF(font).elidedText(flat, elide, box.width());
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, int(align | Qt::TextSingleLine), shown);
}

double lineWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double wrapped(QPainter& p, const QPointF& topLeft, double width, const QString& text, const QFont& font,
    const QColor& color, int maxLines)
{
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    // Rows beyond the limit are never laid out; a limit of 0 draws nothing and returns 0.
    while (lines.size() < maxLines) {
        QTextLine next = layout.createLine();
        if (!next.isValid())
            break;
        next.setLineWidth(width);
        lines.append(next);
    }
    layout.endLayout();
    p.setFont(font);
    p.setPen(color);
    double y = topLeft.y();
    for (int i = 0; i < lines.size(); ++i) {
        const QTextLine& row = lines[i];
        // The last row is cut if text remains after it: starting at 40 with 38 characters, it ends
        // at 78, short of a text of 90.
        const bool cut = i == lines.size() - 1 && row.textStart() + row.textLength() < text.size();
        // A cut row takes all the remaining text, so that it is too wide and elidedText() adds the
        // dots.
        QString piece = text.mid(row.textStart(), cut ? -1 : row.textLength()).trimmed();
        piece.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (cut)
            piece = metrics.elidedText(piece, Qt::ElideRight, width);
        p.drawText(QRectF(topLeft.x(), y, width, metrics.height()), int(Qt::AlignLeft | Qt::TextSingleLine), piece);
        y += metrics.lineSpacing();
    }
    // The height used, one line spacing per row: three rows at 16 give 48.
    return y - topLeft.y();
}

} // namespace ui::text
