/*
 * Serves pictures of a made-up desktop that is drawn and encoded on first use, then shared by
 * later shots.
 */
#include "platform/fake/FakeCapture.h"

#include "platform/capture/ImageOps.h"

#include <QImage>
#include <QPainter>

namespace platform::fake {

const QImage& FakeCapture::picture()
{
    // A null picture means nothing is drawn yet. The JPEG is made in the same step, so jpeg_ is
    // filled only after this has run once.
    if (picture_.isNull()) {
        // Integer arithmetic keeps the display's shape: 1024 * 900 / 1440 = 640 rows.
        picture_ = QImage(1024, 1024 * kDisplayHeight / kDisplayWidth, QImage::Format_RGB32);
        picture_.fill(QColor(32, 40, 56));
        QPainter painter(&picture_);
        painter.fillRect(QRect(0, 0, picture_.width(), 24), QColor(220, 220, 220));
        painter.fillRect(QRect(200, 150, 600, 350), QColor(250, 250, 250));
        painter.end();
        jpeg_ = capture::jpeg(picture_, 0.65).value_or(QByteArray());
    }
    return picture_;
}

QCoro::Task<std::optional<Shot>> FakeCapture::shot(WindowSet excluding)
{
    // Recorded before the failure check, so failed shots are counted too.
    exclusions.append(excluding);
    ++shotsTaken;
    if (failuresLeft > 0) {
        --failuresLeft;
        co_return std::nullopt;
    }
    Shot shot;
    // Must come before jpeg_ is read, since picture() fills it.
    shot.image = picture();
    shot.jpeg = jpeg_;
    shot.base64 = QString::fromLatin1(shot.jpeg.toBase64());
    shot.w = 1024;
    shot.h = 1024 * kDisplayHeight / kDisplayWidth;
    // Display points per picture pixel: 1440 / 1024 = 1.40625.
    shot.scale = double(kDisplayWidth) / shot.w;
    co_return shot;
}

QCoro::Task<std::optional<QByteArray>> FakeCapture::fingerprint(WindowSet excluding)
{
    exclusions.append(excluding);
    // The index stops at the last entry. An empty list gives index -1, for which value() returns
    // an empty array.
    const QByteArray next = fingerprints.value(qMin(fingerprintsTaken, fingerprints.size() - 1));
    ++fingerprintsTaken;
    co_return next;
}

QCoro::Task<std::optional<QString>> FakeCapture::zoom(QRectF region, Shot, WindowSet excluding)
{
    exclusions.append(excluding);
    zoomRegions.append(region);
    co_return closer;
}

std::optional<QString> FakeCapture::thumb(const QByteArray& jpeg)
{
    return capture::thumbnail(jpeg);
}

} // namespace platform::fake
