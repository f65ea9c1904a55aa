/*
 * Plays every scene on a Rig of its own, keeps the rendered images, and lays them out four to a
 * row under their captions. Rendering comes first because a row is as high as its tallest image,
 * and the sheet's height is the sum of the rows.
 */
#include "IslandSheet.h"

#include "IslandScenes.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

QImage islandSheet()
{
    constexpr double kScale = 2;
    constexpr int kColumns = 4;
    constexpr double kCell = 500;
    struct Shot {
        QString caption;
        QImage image;
    };
    QList<Shot> shots;
    for (const islandscenes::Scene& scene : islandscenes::scenes()) {
        islandscenes::Rig rig;
        scene.play(rig);
        shots.append({ scene.caption, islandscenes::render(rig, kScale) });
    }
    const int rows = int((shots.size() + kColumns - 1) / kColumns);
    QList<double> rowHeights(rows, 0);
    // The extra 40 holds the caption, drawn from 6 to 26, and the image's start at 32, which
    // leaves 8 below the tallest.
    for (int i = 0; i < shots.size(); ++i)
        rowHeights[i / kColumns]
            = std::max(rowHeights[i / kColumns], shots[i].image.deviceIndependentSize().height() + 40);
    double total = 0;
    for (double h : rowHeights)
        total += h;

    QImage sheet(QSize(int(kCell * kColumns * kScale), int(total * kScale)), QImage::Format_RGB32);
    sheet.setDevicePixelRatio(kScale);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    // A desktop-like backdrop, so that the shadow and the transparent margins read as on screen.
    QLinearGradient desk(0, 0, kCell * kColumns, total);
    desk.setColorAt(0, QColor(92, 116, 150));
    desk.setColorAt(1, QColor(150, 120, 160));
    p.fillRect(QRectF(0, 0, kCell * kColumns, total), desk);
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 220));
    double y = 0;
    for (int i = 0; i < shots.size(); ++i) {
        const int column = i % kColumns;
        // On entering a new row, adds the height of the row just finished.
        if (i > 0 && column == 0)
            y += rowHeights[i / kColumns - 1];
        const QSizeF size = shots[i].image.deviceIndependentSize();
        p.drawText(QRectF(column * kCell, y + 6, kCell, 20), Qt::AlignCenter, shots[i].caption);
        // Centres the image in its cell: one 400 wide starts 50 in.
        p.drawImage(QPointF(column * kCell + (kCell - size.width()) / 2, y + 32), shots[i].image);
    }
    return sheet;
}
