#pragma once

#include <QObject>
#include <QRect>
#include <QRegion>

#include <optional>

namespace platform {

// What the desktop does for our overlay windows (the glow and the island).
class Overlays : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Floats `window` above every other window (full-screen ones too) but
    // other programs' menus, tooltips and notifications, on every workspace,
    // outside the taskbar and pager, never focused. Call once the
    // window exists and before it is first shown; later adoptions stay above earlier ones.
    virtual void adopt(quintptr window) = 0;
    // Clicks inside `region` (window pixels) reach the window, elsewhere they
    // pass to what is below.
    virtual void setInputRegion(quintptr window, const QRegion& region) = 0;
    // Only `region` (window pixels) of the window shows, which is how an
    // overlay stays out of the way without a compositor; nothing shows all of it.
    virtual void setVisibleRegion(quintptr window, const std::optional<QRegion>& region) = 0;
    // A compositing manager runs: translucent pixels blend with what is below.
    virtual bool composites() const = 0;
    // The monitor the overlays are on and its work area (without panels), in
    // Qt's window coordinates; the same monitor in global points.
    virtual QRect screenFrame() const = 0;
    virtual QRect screenWorkArea() const = 0;
    virtual QRectF screenInGlobalPoints() const = 0;
    // The overlays go to the monitor showing most of `area` (global points),
    // with nothing to the one the pointer is on, else to the primary one;
    // screensChanged says when that moves them.
    virtual void follow(const std::optional<QRectF>& area) = 0;
    // Global points (origin at the primary monitor's top-left) per unit of
    // Qt's window coordinates: a window at the primary frame's corner shows
    // global point p at p / globalPointsPerUnit().
    virtual double globalPointsPerUnit() const = 0;

Q_SIGNALS:
    void compositingChanged(bool composites);
    void screensChanged();
};

} // namespace platform
