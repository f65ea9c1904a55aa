#include "ui/island/IslandShape.h"

#include <algorithm>

namespace ui {

double islandCornerReach(const QRectF& r)
{
    const double radius = std::min({ 30.0, r.height() / 2, r.width() / 2 });
    // The curve starts a little before a circular corner would and its handles
    // reach further in, which keeps the curvature continuous at the joins.
    return std::min({ radius * 1.28, r.height() / 2, r.width() / 2 });
}

QPainterPath islandOutline(const QRectF& r)
{
    QPainterPath path;
    if (r.width() <= 0 || r.height() <= 0)
        return path;
    const double reach = islandCornerReach(r);
    const double handle = reach * 0.36;
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    path.moveTo(l + reach, t);
    path.lineTo(rt - reach, t);
    path.cubicTo(rt - handle, t, rt, t + handle, rt, t + reach);
    path.lineTo(rt, b - reach);
    path.cubicTo(rt, b - handle, rt - handle, b, rt - reach, b);
    path.lineTo(l + reach, b);
    path.cubicTo(l + handle, b, l, b - handle, l, b - reach);
    path.lineTo(l, t + reach);
    path.cubicTo(l, t + handle, l + handle, t, l + reach, t);
    path.closeSubpath();
    return path;
}

} // namespace ui
