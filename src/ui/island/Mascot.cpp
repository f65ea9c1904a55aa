/*
 * Draws a picture cut to a circle over a faint white disc, or sparkles when the picture is null.
 */
#include "ui/island/Mascot.h"

#include "ui/island/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

void drawMascot(QPainter& p, const QRectF& box, const QImage& image)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(box);
    p.setClipPath(circle, Qt::IntersectClip);
    p.fillPath(circle, QColor(255, 255, 255, 31));
    if (!image.isNull()) {
        // Keeps the proportions and centres the result: a 200 by 100 picture in a 20 by 20 box
        // becomes 20 by 10, with 5 of the disc showing above and below.
        const QSizeF fitted = image.size().scaled(box.size().toSize(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height()),
            image);
    } else {
        const double margin = 0.2 * box.width();
        glyphs::sparkles(p, box.adjusted(margin, margin, -margin, -margin), Qt::white);
    }
    p.restore();
}

} // namespace ui
