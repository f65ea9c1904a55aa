#pragma once

#include <QByteArray>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>

// The arithmetic of screen pictures, apart from any capturing.
namespace platform::capture {

// A picture `width` pixels wide of a display of `bounds` keeps its aspect:
// height rounded half away from zero, at least 1.
QSize pictureSize(int width, const QSizeF& bounds);

// Whether two fingerprints (8-bit grey, same grid) show a still screen: both
// present, same non-zero length, and fewer than 0.4 % of positions changed by
// more than 12 grey levels.
bool unchanged(const std::optional<QByteArray>& before, const std::optional<QByteArray>& after);

// The part of a full-resolution capture that a zoom region covers. `region`
// is [x1, y1, x2, y2] in pixels of a picture `shot` wide and high (corners in
// either order), `perPicturePixel` the captured pixels per picture pixel.
// At least 8 captured pixels each way, cut to the captured image.
QRect zoomCrop(const QRectF& region, const QSize& shot, double perPicturePixel, const QSize& captured);

// The output size of a zoom: the crop's width kept within 512..1024, its height
// following the aspect (truncated, at least 1); a crop that would come out
// taller than `kTallestZoom` is scaled to that height instead.
inline constexpr int kTallestZoom = 2048;
QSize zoomOutputSize(const QSize& crop);

} // namespace platform::capture
