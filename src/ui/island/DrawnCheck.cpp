/*
 * Draws a disc that grows from its centre and a tick traced along its length, both sampled from
 * animated values at paint time. Appearing starts the tick shortly after the disc, or both
 * together when motion is reduced. Resetting sends both to zero without a transition.
 */
#include "ui/island/DrawnCheck.h"

#include "ui/island/IslandColors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

using colors::kSuccessGreen;

namespace {

// The first `fraction` of a polyline's length.
QPainterPath partOf(const QPainterPath& path, double fraction)
{
    QPainterPath part;
    if (fraction <= 0 || path.elementCount() == 0)
        return part;
    const double total = path.length();
    double left = std::min(fraction, 1.0) * total;
    part.moveTo(path.elementAt(0));
    // Whole segments are copied while `left` covers them, and the one where it runs out is cut.
    // Lengths 2 and 6 at fraction 0.5 leave 4: the first is copied, the second cut a third of the
    // way. The division cannot meet a zero length, since there `length` exceeds a positive `left`.
    // Elements are joined by straight lines, so curves would not survive.
    for (int i = 1; i < path.elementCount() && left > 0; ++i) {
        const QPointF from = path.elementAt(i - 1);
        const QPointF to = path.elementAt(i);
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        if (length <= left) {
            part.lineTo(to);
            left -= length;
        } else {
            part.lineTo(from + (to - from) * (left / length));
            left = 0;
        }
    }
    return part;
}

} // namespace

QPainterPath checkShape(const QRectF& box)
{
    QPainterPath path(box.topLeft() + QPointF(0.26 * box.width(), 0.54 * box.height()));
    path.lineTo(box.topLeft() + QPointF(0.44 * box.width(), 0.70 * box.height()));
    path.lineTo(box.topLeft() + QPointF(0.75 * box.width(), 0.34 * box.height()));
    return path;
}

DrawnCheck::DrawnCheck(core::Clock& clock)
    : k_(clock, 1, 0)
{
}

void DrawnCheck::appear(bool reduce)
{
    if (reduce) {
        k_.to(k_.circle, 1, Motion::easeOut(0.25));
        k_.to(k_.progress, 1, Motion::easeOut(0.25));
        return;
    }
    k_.to(k_.circle, 1, Motion::springy(0.3, 0.7));
    k_.after(0.1, [this] { k_.to(k_.progress, 1, Motion::easeInOut(0.45)); });
}

void DrawnCheck::reset()
{
    k_.to(k_.circle, 0, Motion::instant());
    k_.to(k_.progress, 0, Motion::instant());
}

void DrawnCheck::paint(QPainter& p, const QRectF& box, double t) const
{
    // Only the lower side is limited; a value above 1 draws a disc larger than `box`.
    const double circle = std::max(0.0, k_.circle.valueAt(t));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kSuccessGreen);
    p.drawEllipse(box.center(), box.width() / 2 * circle, box.height() / 2 * circle);
    const QPainterPath tick = partOf(checkShape(box), k_.progress.valueAt(t));
    QColor ink(Qt::black);
    ink.setAlphaF(0.85);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.restore();
}

} // namespace ui
