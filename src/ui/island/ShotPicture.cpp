/*
 * Draws a thumbnail in a rounded frame and plays its arrival: a white flash, a brighter rim, a
 * slight oversize and a slide, all easing back to rest. play sets the animated values going, and
 * paint reads them at the time it is given, so painting changes no state.
 */
#include "ui/island/ShotPicture.h"

#include <QPainter>

#include <QPainterPath>
#include <algorithm>

namespace ui {

ShotPicture::ShotPicture(core::Clock& clock)
    : k_(clock, 1, 0)
{
}

QRectF ShotPicture::filledPart(QSizeF picture, QSizeF frame)
{
    if (picture.isEmpty() || frame.isEmpty())
        return QRectF(QPointF(), picture);
    // The frame's proportions are scaled until they just fit inside the picture: for a 1600x1000
    // picture and a 348x195.75 frame, 1600x900 is kept, starting 50 down.
    const QSizeF kept = frame.scaled(picture, Qt::KeepAspectRatio);
    return QRectF(QPointF((picture.width() - kept.width()) / 2, (picture.height() - kept.height()) / 2), kept);
}

void ShotPicture::play(QSizeF slide, bool reduce)
{
    k_.to(k_.flash, 0.9, Motion::instant());
    k_.to(k_.rim, 1, Motion::instant());
    // Reduced motion drops the growth and the slide, while the flash and the rim still play.
    k_.to(k_.scale, reduce ? 1 : 1.06, Motion::instant());
    k_.to(k_.dx, reduce ? 0 : slide.width(), Motion::instant());
    k_.to(k_.dy, reduce ? 0 : slide.height(), Motion::instant());
    k_.after(0.016, [this] {
        k_.to(k_.flash, 0, Motion::easeOut(0.28));
        k_.to(k_.rim, 0, Motion::easeOut(0.5));
        k_.to(k_.scale, 1, Motion::springy(0.4, 0.8));
        k_.to(k_.dx, 0, Motion::easeOut(0.3));
        k_.to(k_.dy, 0, Motion::easeOut(0.3));
    });
}

void ShotPicture::paint(QPainter& p, const QRectF& frame, const QImage& thumb, double t) const
{
    const double scale = k_.scale.valueAt(t);
    const double rim = k_.rim.valueAt(t);
    const double flash = k_.flash.valueAt(t);
    const double base = p.opacity();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(frame.center() + QPointF(k_.dx.valueAt(t), k_.dy.valueAt(t)));
    p.scale(scale, scale);
    const QRectF local(-frame.width() / 2, -frame.height() / 2, frame.width(), frame.height());
    QPainterPath rounded;
    rounded.addRoundedRect(local, 12, 12);
    p.save();
    p.setClipPath(rounded, Qt::IntersectClip);
    if (!thumb.isNull())
        p.drawImage(local, thumb, filledPart(thumb.size(), frame.size()));
    if (flash > 0) {
        p.setOpacity(base * std::min(flash, 1.0));
        p.fillRect(local, Qt::white);
    }
    // Drops the clip and the flash's opacity, so the border is drawn whole and at the caller's
    // opacity.
    p.restore();
    QColor edge(Qt::white);
    edge.setAlphaF(std::clamp(0.1 + 0.85 * rim, 0.0, 1.0));
    const double width = 1 + rim;
    p.setPen(QPen(edge, width));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so the thicker rim grows inwards and its outer edge stays on
    // the frame.
    p.drawRoundedRect(local.adjusted(width / 2, width / 2, -width / 2, -width / 2), 12, 12);
    p.restore();
}

} // namespace ui
