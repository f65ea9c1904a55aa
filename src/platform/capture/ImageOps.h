#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

// What becomes of a captured image: JPEG, thumbnail, fingerprint.
namespace platform::capture {

// JPEG at a quality from 0 to 1; nothing when encoding fails.
std::optional<QByteArray> jpeg(const QImage& image, double quality);

using JpegEncoder = std::function<std::optional<QByteArray>(const QImage&, double quality)>;

// A small JPEG of a step picture as base64: longest side at most 480 pixels,
// at quality 0.55, 0.40 or 0.28, the first under 35000 bytes; nothing when
// none is, or when the picture cannot be read.
std::optional<QString> thumbnail(const QByteArray& pictureJpeg, const JpegEncoder& encode = jpeg);

// One grey level per pixel, row by row, rows exactly `image.width()` bytes.
QByteArray fingerprint(const QImage& image);

// A copy whose every pixel is opaque, to keep and paint. A screen's pixels
// leave their fourth byte undefined (the X server's are 0), and QImage's
// RGB32 reads it as alpha when it paints: the picture would show through.
QImage opaqueCopy(const QImage& image);

} // namespace platform::capture
