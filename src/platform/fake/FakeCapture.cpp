#include "platform/fake/FakeCapture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace platform::fake {

namespace {

QByteArray encode(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

} // namespace

QByteArray FakeCapture::pictureJpeg()
{
    if (jpeg_.isEmpty()) {
        QImage image(1024, 1024 * kDisplayHeight / kDisplayWidth, QImage::Format_RGB32);
        image.fill(QColor(32, 40, 56));
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, image.width(), 24), QColor(220, 220, 220));
        painter.fillRect(QRect(200, 150, 600, 350), QColor(250, 250, 250));
        painter.end();
        jpeg_ = encode(image, 65);
    }
    return jpeg_;
}

QCoro::Task<std::optional<Shot>> FakeCapture::shot(WindowSet excluding)
{
    exclusions.append(excluding);
    ++shotsTaken;
    if (failuresLeft > 0) {
        --failuresLeft;
        co_return std::nullopt;
    }
    Shot shot;
    shot.jpeg = pictureJpeg();
    shot.base64 = QString::fromLatin1(shot.jpeg.toBase64());
    shot.w = 1024;
    shot.h = 1024 * kDisplayHeight / kDisplayWidth;
    shot.scale = double(kDisplayWidth) / shot.w;
    co_return shot;
}

std::optional<QString> FakeCapture::thumb(const QByteArray& jpeg)
{
    const QImage image = QImage::fromData(jpeg, "JPEG");
    if (image.isNull())
        return std::nullopt;
    return QString::fromLatin1(encode(image.scaledToWidth(160, Qt::SmoothTransformation), 50).toBase64());
}

} // namespace platform::fake
