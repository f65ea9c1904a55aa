#pragma once

#include "platform/Shot.h"

#include <QCoroTask>
#include <QRectF>

#include <optional>

namespace platform {

class Capture {
public:
    virtual ~Capture() = default;

    // Every capture of a task uses the display that was under the pointer when it began.
    virtual void useDisplayUnderPointer() = 0;

    // The step picture, 1024 pixels wide; nothing when the screen cannot be captured.
    virtual QCoro::Task<std::optional<Shot>> shot(WindowSet excluding) = 0;

    // A small JPEG of a step picture as base64 text, for remote clients.
    virtual std::optional<QString> thumb(const QByteArray& jpeg) = 0;

    // A small grey picture of the display, to tell a still screen from a
    // changing one; nothing when capturing failed.
    virtual QCoro::Task<std::optional<QByteArray>> fingerprint(WindowSet excluding) = 0;

    // A sharp JPEG (base64) of a region of `shot`'s picture (corners in
    // picture pixels), captured again at full resolution; nothing when it
    // cannot be made.
    virtual QCoro::Task<std::optional<QString>> zoom(QRectF region, Shot shot, WindowSet excluding) = 0;

    // The bounds of the display captures use, in global points; nothing without a display.
    virtual std::optional<QRectF> displayBounds() const = 0;

    // Where the pointer is, in global points.
    virtual std::optional<QPointF> pointer() const = 0;
};

} // namespace platform
