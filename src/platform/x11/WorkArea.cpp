/*
 * Finds the part of a monitor that panels leave free: from the GTK rectangles first, then from the
 * EWMH one, and failing both the whole monitor.
 */
#include "platform/x11/WorkArea.h"

#include "platform/x11/WindowProperties.h"

namespace platform::x11 {

namespace {

QList<QRect> rectangles(const QList<quint32>& values)
{
    QList<QRect> result;
    // Four values make a rectangle and an incomplete tail is dropped, so ten values give two.
    // Positions are signed.
    for (qsizetype i = 0; i + 3 < values.size(); i += 4)
        result.append(QRect(qint32(values[i]), qint32(values[i + 1]), int(values[i + 2]), int(values[i + 3])));
    return result;
}

} // namespace

QRect workAreaOf(
    const QRect& monitor, const QList<quint32>& gtkWorkAreas, const QList<quint32>& netWorkArea, int currentDesktop)
{
    QRect best;
    for (const QRect& area : rectangles(gtkWorkAreas)) {
        const QRect overlap = area & monitor;
        // The rectangles do not say which monitor they belong to, so the largest overlap wins. For
        // a monitor of 1920 by 1080 at (1920, 0), an area of that size at (0, 0) overlaps nothing,
        // and one of 1920 by 1050 at (1920, 30) is chosen whole.
        if (qint64(overlap.width()) * overlap.height() > qint64(best.width()) * best.height())
            best = overlap;
    }
    if (!best.isEmpty())
        return best;
    const QList<QRect> perDesktop = rectangles(netWorkArea);
    if (currentDesktop >= 0 && currentDesktop < perDesktop.size()) {
        const QRect overlap = perDesktop[currentDesktop] & monitor;
        if (!overlap.isEmpty())
            return overlap;
    }
    return monitor;
}

QRect readWorkArea(XcbConnection& x, const QRect& monitor)
{
    const QList<quint32> desktop = propertyValues(x, x.root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    // Without the property, desktop 0 is assumed.
    const int current = desktop.isEmpty() ? 0 : int(desktop.first());
    return workAreaOf(monitor,
        propertyValues(x, x.root(), "_GTK_WORKAREAS_D" + QByteArray::number(current), XCB_ATOM_CARDINAL),
        propertyValues(x, x.root(), "_NET_WORKAREA", XCB_ATOM_CARDINAL), current);
}

} // namespace platform::x11
