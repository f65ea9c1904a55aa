/*
 * Blurs cheaply by shrinking the image, running a small box blur over it and scaling it back up,
 * so a larger radius means fewer pixels to blur.
 */
#include "ui/island/Blur.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// One horizontal and one vertical box pass of radius 1 over premultiplied pixels.
void boxBlur(QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    QImage source = image.copy();
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                int sum[4] = { 0, 0, 0, 0 };
                int n = 0;
                for (int d = -1; d <= 1; ++d) {
                    // Edge pixels are repeated beyond the border, so n always ends at 3 and the
                    // edges don't darken.
                    const int sx = pass == 0 ? std::clamp(x + d, 0, w - 1) : x;
                    const int sy = pass == 1 ? std::clamp(y + d, 0, h - 1) : y;
                    const QRgb px = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                    sum[0] += qAlpha(px);
                    sum[1] += qRed(px);
                    sum[2] += qGreen(px);
                    sum[3] += qBlue(px);
                    ++n;
                }
                out[x] = qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n);
            }
        }
        // The vertical pass has to read the horizontal one's finished result.
        source = image.copy();
    }
}

} // namespace

QImage blurred(const QImage& image, double radius)
{
    if (radius < 0.5 || image.isNull())
        return image;
    const double dpr = image.devicePixelRatio();
    // Radius 8 at ratio 2 gives 8, so 400 pixels shrink to 50; the floor of 1 stops a small radius
    // from enlarging the image.
    const double factor = std::max(1.0, radius * dpr / 2);
    const QSize small(
        std::max(1, int(std::lround(image.width() / factor))), std::max(1, int(std::lround(image.height() / factor))));
    // Premultiplied, so transparent pixels don't bleed their colour into the average.
    QImage reduced = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    boxBlur(reduced);
    QImage result = reduced.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(dpr);
    return result;
}

} // namespace ui
