#include "platform/capture/CaptureMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::capture {

QSize pictureSize(int width, const QSizeF& bounds)
{
    if (bounds.width() <= 0)
        return QSize(width, 1);
    // std::round rounds halves away from zero.
    const long height = std::lround(width * bounds.height() / bounds.width());
    return QSize(width, int(std::max(1L, height)));
}

bool unchanged(const std::optional<QByteArray>& before, const std::optional<QByteArray>& after)
{
    if (!before || !after || before->size() != after->size() || before->isEmpty())
        return false;
    qsizetype changed = 0;
    const auto* a = reinterpret_cast<const unsigned char*>(before->constData());
    const auto* b = reinterpret_cast<const unsigned char*>(after->constData());
    for (qsizetype i = 0; i < before->size(); ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > 12)
            ++changed;
    }
    return double(changed) / double(before->size()) < 0.004;
}

QRect zoomCrop(const QRectF& region, const QSize& shot, double perPicturePixel, const QSize& captured)
{
    const double loX = std::min(region.left(), region.right());
    const double loY = std::min(region.top(), region.bottom());
    const double hiX = std::max(region.left(), region.right());
    const double hiY = std::max(region.top(), region.bottom());
    const double left = std::max(0.0, loX) * perPicturePixel;
    const double top = std::max(0.0, loY) * perPicturePixel;
    const double right = std::min(hiX, double(shot.width())) * perPicturePixel;
    const double bottom = std::min(hiY, double(shot.height())) * perPicturePixel;
    QRectF wanted(left, top, std::max(8.0, right - left), std::max(8.0, bottom - top));
    // At the far edges the least size slides back inside the picture: cut off
    // there, a sliver a pixel wide would be blown up into a huge picture.
    if (left <= captured.width() && wanted.right() > captured.width())
        wanted.moveRight(captured.width());
    if (top <= captured.height() && wanted.bottom() > captured.height())
        wanted.moveBottom(captured.height());
    return wanted.intersected(QRectF(QPointF(0, 0), QSizeF(captured)))
        .toAlignedRect()
        .intersected(QRect(QPoint(0, 0), captured));
}

QSize zoomOutputSize(const QSize& crop)
{
    int width = std::clamp(crop.width(), 512, 1024);
    const int height = crop.width() > 0 ? int(double(crop.height()) * width / crop.width()) : 1;
    if (height > kTallestZoom) {
        // A thin tall crop keeps its shape within the bound instead of its width.
        width = std::max(1, int(double(crop.width()) * kTallestZoom / crop.height()));
        return QSize(width, kTallestZoom);
    }
    return QSize(width, std::max(1, height));
}

} // namespace platform::capture
