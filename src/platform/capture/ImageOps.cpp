#include "platform/capture/ImageOps.h"

#include <QBuffer>
#include <QImageReader>

namespace platform::capture {

namespace {

constexpr int kThumbLongestSide = 480;
constexpr qsizetype kThumbLargest = 35000;
const double kThumbQualities[] = { 0.55, 0.40, 0.28 };

} // namespace

std::optional<QByteArray> jpeg(const QImage& image, double quality)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", int(quality * 100 + 0.5)))
        return std::nullopt;
    return bytes;
}

std::optional<QString> thumbnail(const QByteArray& pictureJpeg, const JpegEncoder& encode)
{
    QBuffer source;
    source.setData(pictureJpeg);
    QImageReader reader(&source, "JPEG");
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    if (picture.width() > kThumbLongestSide || picture.height() > kThumbLongestSide)
        picture = picture.scaled(kThumbLongestSide, kThumbLongestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    for (double quality : kThumbQualities) {
        const std::optional<QByteArray> bytes = encode(picture, quality);
        if (bytes && bytes->size() < kThumbLargest)
            return QString::fromLatin1(bytes->toBase64());
    }
    return std::nullopt;
}

QByteArray fingerprint(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    bytes.reserve(qsizetype(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    return bytes;
}

} // namespace platform::capture
