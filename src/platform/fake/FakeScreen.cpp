/*
 * Paints an image for each grab in place of a real screen.
 */
#include "platform/fake/FakeScreen.h"

#include <QPainter>

namespace platform::fake {

QColor FakeScreen::colourOf(quint32 display)
{
    // Spreads ids over the hue circle: 1 gives 70, and 6 wraps from 420 to 60.
    return QColor::fromHsv(int(display * 70 % 360), 200, 160);
}

QCoro::Task<std::optional<QImage>> FakeScreen::grab(DisplayInfo display, QSize size, WindowSet excluding)
{
    // Recorded first, so failed grabs show up too.
    grabs.append({ display.id, size, excluding });
    if (failuresLeft > 0) {
        --failuresLeft;
        co_return std::nullopt;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(colourOf(display.id));
    QPainter painter(&image);
    painter.fillRect(QRectF(0, 0, size.width() / 4.0, size.height() / 4.0), Qt::white);
    painter.end();
    co_return image;
}

} // namespace platform::fake
