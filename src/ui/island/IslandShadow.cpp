/*
 * Draws a shadow from a picture of a reduced outline, widened to the wanted size. draw() fits the
 * size to whole device pixels, obtains the small picture, and calls stretchMiddle() only if the
 * size or the source picture has changed. The result is kept in mutable members, so this const
 * method does write state.
 */
#include "ui/island/IslandShadow.h"

#include "ui/island/IslandShape.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

IslandShadow::IslandShadow(double radius, double dy)
    : piece_(radius, dy)
{
}

void IslandShadow::draw(QPainter& p, const QRectF& rect, double opacity) const
{
    if (opacity <= 0 || rect.isEmpty())
        return;
    const double pixelScale = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Whole pixels wide and high, so that the stretch adds whole columns and rows
    // and the far edges land where a drawn shadow's would, not half a pixel off.
    const auto whole = [&](double length) { return std::max(1.0, std::round(length * pixelScale)) / pixelScale; };
    const QRectF shape(rect.topLeft(), QSizeF(whole(rect.width()), whole(rect.height())));
    // Past this distance from each end the shadow no longer changes along an edge.
    const double ends = islandCornerReach(shape) + piece_.reach() + std::abs(piece_.dy()) + 1;
    // Both ends plus a small straight middle, rounded up to whole pixels: ends of 60.4 at a scale
    // of 2 give ceil(249.6) / 2 = 125. A smaller island uses its own size and needs no stretch.
    const double side = std::ceil((2 * ends + 4) * pixelScale) / pixelScale;
    const QSizeF reference(std::min(shape.width(), side), std::min(shape.height(), side));
    const SoftShadow::Picture& piece = piece_.picture(islandOutline(QRectF(QPointF(0, 0), reference)), pixelScale);
    const double spread = piece_.spread();
    const QSize extra = ((shape.size() - reference) * pixelScale).toSize();
    // The size alone isn't enough, since another source picture can lead to the same one; the
    // cache key tells them apart.
    if (piece.image.size() + extra != stretched_.image.size() || piece.image.cacheKey() != stretchedFrom_) {
        stretched_.image = stretchMiddle(piece.image, piece.image.size() + extra);
        stretchedFrom_ = piece.image.cacheKey();
    }
    stretched_.area = QRectF(shape.topLeft() - QPointF(spread, spread), QSizeF(stretched_.image.size()) / pixelScale);
    drawShadowPicture(p, stretched_, opacity);
}

QImage stretchMiddle(const QImage& piece, const QSize& size)
{
    if (size == piece.size())
        return piece;
    const int midX = piece.width() / 2;
    const int midY = piece.height() / 2;
    const int extraX = size.width() - piece.width();
    const int extraY = size.height() - piece.height();
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const QImage source = piece.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        // Growing 5 rows to 8 gives midY 2 and extraY 3: rows 0 and 1 are copied, rows 2 to 5
        // repeat row 2, and rows 6 and 7 read 3 and 4.
        const int from = y < midY ? y : (y <= midY + extraY ? midY : y - extraY);
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(from));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        row = std::copy(in, in + midX, row);
        // The one added is the middle pixel itself, which the copies on either side leave out.
        row = std::fill_n(row, extraX + 1, in[midX]);
        std::copy(in + midX + 1, in + source.width(), row);
    }
    return out;
}

} // namespace ui
