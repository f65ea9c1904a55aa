/*
 * Encodes, shrinks and copies pictures in memory. In jpeg(), grey or small pictures go through
 * encodeRows() in one piece, while large ones are cut into horizontal stripes, encoded at the same
 * time and put together by joinStripes(), with the one-piece way as fallback. thumbnail() decodes
 * a finished JPEG and tries an encoder at falling quality; fingerprint() and opaqueCopy() walk the
 * pixels row by row. Compressors belong to their thread, and the stripe threads are shared by all
 * callers.
 */
#include "platform/capture/ImageOps.h"

#include "platform/capture/StripedJpeg.h"

#include <QBuffer>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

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
    // Made on a thread's first use and destroyed when that thread ends. A handle must not serve
    // two threads at once, so one for each thread avoids a lock. It is null when TurboJPEG cannot
    // start, which encodeRows() checks.
    thread_local const std::unique_ptr<void, TurboHandle> handle(tjInitCompress());
    return handle.get();
}

// 32-bit pixels as QImage keeps them: 0xffRRGGBB in the machine's order.
constexpr int kPixelFormat32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

// A step picture's JPEG is half of what the host spends on it: from about
// this size, it is encoded in stripes, one a core, up to four, at the same time.
constexpr qsizetype kStripedFrom = 256 * 1024;
constexpr int kMostStripes = 4;
// With 4:2:0 sampling a coding unit is 16 rows high. Stripes must end on such a boundary, or the
// joined picture would have partial units in its middle.
constexpr int kMcuRows = 16;

QThreadPool& stripeThreads()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        // One fewer than the stripes, because the calling thread encodes the top one itself.
        made->setMaxThreadCount(kMostStripes - 1);
        // Threads that never expire also keep their thread-local compressors from picture to
        // picture.
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *pool;
}

std::optional<QByteArray> encodeRows(const QImage& pixels, int top, int rows, int level, int format, int sampling)
{
    if (!compressor())
        return std::nullopt;
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    // Starting at row `top` with its own row count makes the stripe a complete JPEG of its own.
    // The buffer goes in as null, so TurboJPEG allocates it; it has to be released with tjFree,
    // after the bytes are copied and on failure too.
    const int failed = tjCompress2(compressor(), pixels.constScanLine(top), pixels.width(), int(pixels.bytesPerLine()),
        rows, format, &encoded, &size, sampling, level, TJFLAG_FASTDCT);
    std::optional<QByteArray> bytes;
    if (!failed && encoded)
        bytes = QByteArray(reinterpret_cast<const char*>(encoded), qsizetype(size));
    tjFree(encoded);
    return bytes;
}

} // namespace

std::optional<QByteArray> jpeg(const QImage& image, double quality)
{
    if (image.isNull())
        return std::nullopt;
    // Read the pixels where they are: a conversion would cost as much as the encoding.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage pixels
        = grey || image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    // Adding a half before the cut rounds to the nearest level: 0.65 becomes 65.5, then 65.
    const int level = int(quality * 100 + 0.5);
    if (grey)
        return encodeRows(pixels, 0, pixels.height(), level, TJPF_GRAY, TJSAMP_GRAY);
    const int cores = std::min(kMostStripes, QThread::idealThreadCount());
    // An even share of the rows, rounded up to whole coding units. For 665 rows on four cores the
    // share is 167, rounded up to 176, which gives four stripes, the last with 137 rows. With one
    // core there is a single stripe and the picture is encoded in one piece.
    const int stripeRows = ((pixels.height() + cores - 1) / cores + kMcuRows - 1) / kMcuRows * kMcuRows;
    const int stripes = (pixels.height() + stripeRows - 1) / stripeRows;
    if (qsizetype(pixels.width()) * pixels.height() >= kStripedFrom && stripes > 1) {
        // Sized once before any job starts, since the jobs hold references into it; growing it
        // later would move the promises. Stripe s uses entry s - 1, as stripe 0 has none.
        std::vector<std::promise<std::optional<QByteArray>>> lower(size_t(stripes - 1));
        std::vector<std::future<std::optional<QByteArray>>> lowerDone;
        for (int s = 1; s < stripes; ++s) {
            lowerDone.push_back(lower[size_t(s - 1)].get_future());
            const int top = s * stripeRows;
            stripeThreads().start([&, s, top] {
                lower[size_t(s - 1)].set_value(encodeRows(
                    pixels, top, std::min(stripeRows, pixels.height() - top), level, kPixelFormat32, TJSAMP_420));
            });
        }
        // More than one stripe means the picture is higher than stripeRows, so the top stripe is
        // always a full one.
        std::optional<QByteArray> upper = encodeRows(pixels, 0, stripeRows, level, kPixelFormat32, TJSAMP_420);
        QList<QByteArray> parts;
        bool whole = upper.has_value();
        if (upper)
            parts.append(std::move(*upper));
        // Every stripe is waited for: their encoders read the picture.
        for (std::future<std::optional<QByteArray>>& done : lowerDone) {
            // Taken in stripe order, whichever finishes first, so that the parts run from top to
            // bottom.
            std::optional<QByteArray> part = done.get();
            whole = whole && part.has_value();
            if (part)
                parts.append(std::move(*part));
        }
        if (whole) {
            if (std::optional<QByteArray> joined = joinStripes(parts, pixels.size(), stripeRows))
                return joined;
        }
    }
    // Small pictures end here, and so do large ones with a failed stripe or stripes that could not
    // be joined.
    return encodeRows(pixels, 0, pixels.height(), level, kPixelFormat32, TJSAMP_420);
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
    // Only ever shrinks: 1024 by 640 becomes 480 by 300, while a picture already within the bound
    // keeps its size.
    if (picture.width() > kThumbLongestSide || picture.height() > kThumbLongestSide)
        picture = picture.scaled(kThumbLongestSide, kThumbLongestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    for (double quality : kThumbQualities) {
        const std::optional<QByteArray> bytes = encode(picture, quality);
        // The limit counts JPEG bytes; the base64 text is a third longer, so 34999 bytes become
        // 46668 characters.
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
    // QImage pads its rows to a multiple of four bytes, so a row 161 pixels wide takes 164.
    // Copying just the width keeps the padding out of the fingerprint, where it would count as
    // pixels.
    for (int y = 0; y < grey.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    return bytes;
}

QImage opaqueCopy(const QImage& image)
{
    if (image.format() != QImage::Format_RGB32)
        return image.convertToFormat(QImage::Format_RGB32);
    QImage copy(image.size(), QImage::Format_RGB32);
    // Two pixels a step: a picture is copied on every turn, so this pass must
    // cost no more than copying does.
    constexpr quint64 kOpaque = 0xff000000ff000000ull;
    // An odd width leaves one pixel over: 5 pixels are two pairs and a last one, handled after the
    // loop.
    const int pairs = image.width() / 2;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* from = image.constScanLine(y);
        uchar* to = copy.scanLine(y);
        for (int i = 0; i < pairs; ++i) {
            quint64 two;
            // memcpy reads eight bytes without breaking aliasing rules. The mask has the same
            // value in both halves, so it fits either byte order.
            std::memcpy(&two, from + 8 * i, 8);
            two |= kOpaque;
            std::memcpy(to + 8 * i, &two, 8);
        }
        if (image.width() % 2 != 0) {
            const auto* last = reinterpret_cast<const QRgb*>(from) + image.width() - 1;
            reinterpret_cast<QRgb*>(to)[image.width() - 1] = *last | 0xff000000u;
        }
    }
    return copy;
}

} // namespace platform::capture
