#include "platform/capture/ImageOps.h"

#include <QBuffer>
#include <QImageReader>

#include <turbojpeg.h>

#include <memory>

namespace platform::capture {

namespace {

constexpr int kThumbLongestSide = 480;
constexpr qsizetype kThumbLargest = 35000;
const double kThumbQualities[] = { 0.55, 0.40, 0.28 };

struct TurboHandle {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// A compressor per thread: pictures are encoded on the picture thread and,
// for thumbnails, on the main one.
tjhandle compressor()
{
    thread_local const std::unique_ptr<void, TurboHandle> handle(tjInitCompress());
    return handle.get();
}

// 32-bit pixels as QImage keeps them: 0xffRRGGBB in the machine's order.
constexpr int kPixelFormat32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

} // namespace

std::optional<QByteArray> jpeg(const QImage& image, double quality)
{
    if (image.isNull() || !compressor())
        return std::nullopt;
    // Read the pixels where they are: a conversion would cost as much as the encoding.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage pixels = grey || image.format() == QImage::Format_RGB32 ? image
                                                                           : image.convertToFormat(QImage::Format_RGB32);
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(compressor(), pixels.constBits(), pixels.width(), int(pixels.bytesPerLine()),
        pixels.height(), grey ? TJPF_GRAY : kPixelFormat32, &encoded, &size, grey ? TJSAMP_GRAY : TJSAMP_420,
        int(quality * 100 + 0.5), TJFLAG_FASTDCT);
    std::optional<QByteArray> bytes;
    if (!failed && encoded)
        bytes = QByteArray(reinterpret_cast<const char*>(encoded), qsizetype(size));
    tjFree(encoded);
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
