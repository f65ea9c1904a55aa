/*
 * Draws a camera whose size and brightness follow two animated values, which a blink raises and
 * then sends back to rest.
 */
#include "ui/island/CameraGlyph.h"

#include "ui/island/Glyphs.h"

#include <QPainter>

#include <algorithm>

namespace ui {

CameraGlyph::CameraGlyph(core::Clock& clock)
    : k_(clock, 1, 0)
{
}

void CameraGlyph::blink(bool reduce)
{
    k_.to(k_.scale, reduce ? 1 : 1.35, Motion::easeOut(0.1));
    k_.to(k_.lit, 1, Motion::easeOut(0.1));
    // The wait of 0.11 lets the 0.1 rise finish before the return starts.
    k_.after(0.11, [this] {
        k_.to(k_.scale, 1, Motion::springy(0.3, 0.6));
        k_.to(k_.lit, 0, Motion::easeOut(0.4));
    });
}

void CameraGlyph::paint(QPainter& p, const QRectF& box, double t) const
{
    const double side = 13 * k_.scale.valueAt(t);
    const QRectF glyph(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QColor white(Qt::white);
    // Alpha runs from 0.4 at rest to 0.9 when lit.
    white.setAlphaF(std::clamp(0.4 + 0.5 * k_.lit.valueAt(t), 0.0, 1.0));
    glyphs::camera(p, glyph, white);
}

} // namespace ui
