#include "ui/art/TrayIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

QPixmap drawn(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 22.0, size / 22.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0.5, 0.5, 21, 21), 5.5, 5.5);
    painter.fillPath(tile, QColor(0x5b, 0x4b, 0xe8));
    // The mark keeps its 20 by 18 proportions, centred on the tile; its
    // coordinates count from the bottom edge.
    painter.translate(1, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(1.5, 18 - 3.5 - 11, 11, 11));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.7));
    painter.drawEllipse(QRectF(8.25, 18 - 4.25 - 9.5, 9.5, 9.5));
    return pixmap;
}

} // namespace

QIcon trayIcon()
{
    QIcon icon;
    for (int size : { 16, 22, 24, 32, 44, 64 })
        icon.addPixmap(drawn(size));
    return icon;
}

} // namespace ui
