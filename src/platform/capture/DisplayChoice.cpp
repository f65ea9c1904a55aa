/*
 * Picks one display by falling through three rules: the largest overlap with an area, then the
 * pointer's position, then the list's order.
 */
#include "platform/capture/DisplayChoice.h"

namespace platform::capture {

namespace {

double shared(const QRectF& a, const QRectF& b)
{
    // Rectangles that do not meet intersect in an empty one, which gives 0.
    const QRectF common = a.intersected(b);
    return common.width() * common.height();
}

} // namespace

std::optional<DisplayInfo> displayFor(
    const QList<DisplayInfo>& displays, const std::optional<QRectF>& area, const std::optional<QPointF>& pointer)
{
    if (displays.isEmpty())
        return std::nullopt;
    if (area) {
        const DisplayInfo* best = nullptr;
        for (const DisplayInfo& display : displays) {
            // The strict comparison from 0.0 keeps out displays without overlap, and on a tie the
            // earlier display stays.
            if (shared(display.bounds, *area) > (best ? shared(best->bounds, *area) : 0.0))
                best = &display;
        }
        if (best)
            return *best;
    }
    if (pointer) {
        for (const DisplayInfo& display : displays) {
            if (display.bounds.contains(*pointer))
                return display;
        }
    }
    return displays.first();
}

} // namespace platform::capture
