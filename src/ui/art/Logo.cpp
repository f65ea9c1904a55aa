/*
 * Paints the mark with QPainter onto a transparent pixmap, in a square of 64 units scaled to the
 * size asked for.
 */
#include "ui/art/Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui {

QPixmap logo(int size, qreal devicePixelRatio)
{
    // The pixmap has size times ratio pixels while the painter counts in logical units: 96 at
    // ratio 2 gives 192 pixels, and one design unit is 1.5 logical units.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(QPointF(0, 0), QPointF(64, 64));
    tile.setColorAt(0, QColor(0x7b, 0x5c, 0xf5));
    tile.setColorAt(1, QColor(0x2f, 0x6b, 0xe8));
    QPainterPath square;
    square.addRoundedRect(QRectF(2, 2, 60, 60), 15, 15);
    painter.fillPath(square, tile);

    // A soft light from the top edge gives the tile some depth.
    QLinearGradient sheen(QPointF(0, 2), QPointF(0, 34));
    sheen.setColorAt(0, QColor(255, 255, 255, 60));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillPath(square, sheen);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(12, 20, 24, 24));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4.2));
    // The pen straddles the outline, so the ring starts at 28.5 - 2.1 = 26.4 and overlaps the
    // disc, which ends at 36.
    painter.drawEllipse(QRectF(28.5, 21.5, 22, 22));
    return pixmap;
}

} // namespace ui
