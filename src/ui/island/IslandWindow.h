#pragma once

#include <QRect>
#include <QRectF>

#include <optional>

namespace ui {

// A rectangle the desktop reported, nothing when it is empty (unknown).
inline std::optional<QRectF> knownRect(const QRect& rect)
{
    if (rect.isEmpty())
        return std::nullopt;
    return QRectF(rect);
}

// The borderless window the island lives in, as its controller sees it.
// Rectangles are in global coordinates, y growing downwards.
class IslandWindow {
public:
    virtual ~IslandWindow() = default;
    // The monitor the task is on, and its work area without panels; nothing without a screen.
    virtual std::optional<QRectF> screenFrame() const = 0;
    virtual std::optional<QRectF> screenWorkArea() const = 0;
    virtual bool onScreen() const = 0;
    virtual QRectF frame() const = 0;
    // Moves and resizes the window, redrawing it.
    virtual void setFrame(const QRectF& frame) = 0;
    // Puts the window at `frame` and in front, without taking focus.
    virtual void showAt(const QRectF& frame) = 0;
    virtual void takeOffScreen() = 0;
};

} // namespace ui
