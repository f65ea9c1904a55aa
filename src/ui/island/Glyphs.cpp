/*
 * Paints small symbols from shapes proportioned to the side of their box, so they scale to any
 * size. Most first reduce the box to a centred square, while the keyboard derives a wider frame
 * from the shorter side. Each symbol saves the painter, sets its own pen, brush and antialiasing,
 * and restores it, so the caller's settings survive.
 */
#include "ui/island/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui::glyphs {

namespace {

// A four-pointed star with concave sides.
QPainterPath star(QPointF c, double r)
{
    // Both control points of a side share one spot close to the centre, which pulls the side
    // inwards. For radius 10 that spot is 1.4 away on each axis; a larger factor gives a fatter
    // star.
    const double pinch = 0.14 * r;
    QPainterPath path(QPointF(c.x(), c.y() - r));
    path.cubicTo(c.x() + pinch, c.y() - pinch, c.x() + pinch, c.y() - pinch, c.x() + r, c.y());
    path.cubicTo(c.x() + pinch, c.y() + pinch, c.x() + pinch, c.y() + pinch, c.x(), c.y() + r);
    path.cubicTo(c.x() - pinch, c.y() + pinch, c.x() - pinch, c.y() + pinch, c.x() - r, c.y());
    path.cubicTo(c.x() - pinch, c.y() - pinch, c.x() - pinch, c.y() - pinch, c.x(), c.y() - r);
    return path;
}

QRectF square(const QRectF& box)
{
    // The shorter side wins: a box of 20 by 10 gives a 10 by 10 square starting 5 in from the
    // left.
    const double side = std::min(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

// A filled circle; leaves the painter antialiased with no pen.
void disc(QPainter& p, const QRectF& b, const QColor& color)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(b);
}

} // namespace

void sparkles(QPainter& p, const QRectF& box, const QColor& color)
{
    const QRectF b = square(box);
    const double s = b.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Centre and radius are chosen together: 0.42 - 0.42 puts the left point on the box's edge and
    // 0.58 + 0.42 the lowest one on its bottom.
    p.drawPath(star(b.topLeft() + QPointF(0.42 * s, 0.58 * s), 0.42 * s));
    p.drawPath(star(b.topLeft() + QPointF(0.80 * s, 0.22 * s), 0.20 * s));
    p.drawPath(star(b.topLeft() + QPointF(0.84 * s, 0.80 * s), 0.13 * s));
    p.restore();
}

void globe(QPainter& p, const QRectF& box, const QColor& color)
{
    const QRectF b = square(box);
    const double s = b.width();
    const double w = std::max(1.0, s * 0.085);
    // A stroke lies half outside its outline, so the ball is inset by half the pen width to stay
    // within the box. A side of 20 gives a pen of 1.7 and an inset of 0.85.
    const QRectF ball = b.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ball);
    const double mw = ball.width() * 0.46;
    p.drawEllipse(QRectF(ball.center().x() - mw / 2, ball.top(), mw, ball.height()));
    p.drawLine(QPointF(ball.center().x(), ball.top()), QPointF(ball.center().x(), ball.bottom()));
    p.drawLine(QPointF(ball.left(), ball.center().y()), QPointF(ball.right(), ball.center().y()));
    // Two parallels, bowed like lines of latitude seen from the side.
    for (double at : { 0.25, 0.75 }) {
        const double y = ball.top() + ball.height() * at;
        // At a quarter of the height a circle's chord starts about 0.067 of the width in, so this
        // inset makes the line's ends meet the outline.
        const double inset = ball.width() * 0.07;
        QPainterPath parallel(QPointF(ball.left() + inset, y));
        // With y downwards, the upper line's control point lies below its ends and the lower
        // line's above, so both bow towards the middle. A quadratic curve reaches half its control
        // offset, here 0.03 of the height.
        parallel.quadTo(QPointF(ball.center().x(), y + (at < 0.5 ? 1 : -1) * ball.height() * 0.06),
            QPointF(ball.right() - inset, y));
        p.drawPath(parallel);
    }
    p.restore();
}

void camera(QPainter& p, const QRectF& box, const QColor& color)
{
    const QRectF b = square(box);
    const double s = b.width();
    QPainterPath body;
    const QRectF frame(b.left(), b.top() + 0.24 * s, s, 0.64 * s);
    body.addRoundedRect(frame, 0.14 * s, 0.14 * s);
    QPainterPath hump;
    hump.addRoundedRect(QRectF(b.left() + 0.30 * s, b.top() + 0.12 * s, 0.40 * s, 0.2 * s), 0.06 * s, 0.06 * s);
    // The hump overlaps the frame from 0.24 to 0.32 of the side. Uniting them keeps that strip
    // filled, where the path's default odd-even rule would leave a hole if the hump were merely
    // added.
    body = body.united(hump);
    QPainterPath lens;
    lens.addEllipse(QPointF(frame.center().x(), frame.center().y() + 0.01 * s), 0.2 * s, 0.2 * s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Cutting the lens out of the path lets the background show through. The smaller disc drawn
    // next leaves a clear ring 0.09 of the side wide.
    p.drawPath(body.subtracted(lens));
    p.drawEllipse(QPointF(frame.center().x(), frame.center().y() + 0.01 * s), 0.11 * s, 0.11 * s);
    p.restore();
}

void keyboard(QPainter& p, const QRectF& box, const QColor& color)
{
    const double s = std::min(box.width(), box.height());
    // The frame is 1.2 times the shorter side, so in a square box it reaches a tenth of the side
    // past the left and right edges.
    const QRectF frame(box.center().x() - 0.6 * s, box.center().y() - 0.38 * s, 1.2 * s, 0.76 * s);
    const double w = std::max(1.0, s * 0.09);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, w));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame.adjusted(w / 2, w / 2, -w / 2, -w / 2), 0.14 * s, 0.14 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const double key = 0.11 * s;
    const double left = frame.left() + 0.2 * s;
    // Five keys have four steps between them. For side 20 the frame is 24 wide, a key 2.2 and a
    // step 3.45, so the last key ends at 20, as far from the right edge as the first is from the
    // left.
    const double step = (frame.width() - 0.4 * s - key) / 4;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col)
            p.drawRect(QRectF(left + col * step, frame.top() + (0.18 + 0.17 * row) * s, key, key));
    }
    p.drawRoundedRect(QRectF(left + step, frame.top() + 0.52 * s, 3 * step, key), key / 2, key / 2);
    p.restore();
}

void checkmarkCircle(QPainter& p, const QRectF& box, const QColor& color, const QColor& body)
{
    const QRectF b = square(box);
    const double s = b.width();
    p.save();
    disc(p, b, color);
    QPainterPath tick(b.topLeft() + QPointF(0.28 * s, 0.53 * s));
    tick.lineTo(b.topLeft() + QPointF(0.44 * s, 0.68 * s));
    tick.lineTo(b.topLeft() + QPointF(0.72 * s, 0.35 * s));
    p.setPen(QPen(body, std::max(1.0, 0.12 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.restore();
}

void exclamationCircle(QPainter& p, const QRectF& box, const QColor& color, const QColor& body)
{
    const QRectF b = square(box);
    const double s = b.width();
    p.save();
    disc(p, b, color);
    // `disc` has left no pen, so changing the brush is enough for the bar and the dot.
    p.setBrush(body);
    p.drawRoundedRect(QRectF(b.center().x() - 0.06 * s, b.top() + 0.2 * s, 0.12 * s, 0.4 * s), 0.06 * s, 0.06 * s);
    p.drawEllipse(QPointF(b.center().x(), b.top() + 0.73 * s), 0.075 * s, 0.075 * s);
    p.restore();
}

} // namespace ui::glyphs
