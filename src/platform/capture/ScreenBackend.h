#pragma once

#include "platform/Shot.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>

namespace platform {

// One display: its identifier, its bounds in global screen points (origin at
// the top-left of the main display, y downwards) and its pixels per point.
struct DisplayInfo {
    quint32 id = 0;
    QRectF bounds;
    double nativeScale = 1;
};

// What capture makes of a picture (a JPEG, a fingerprint), made on whatever
// thread the backend takes its pictures on; nothing when it cannot be made.
struct MadePicture {
    QSize size; // the picture's, in pixels
    QByteArray bytes;
    QImage kept; // the picture itself, where the work keeps it
};
using PictureWork = std::function<std::optional<MadePicture>(const QImage&)>;

// What an operating system gives the capture logic.
class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    // The displays, the main one first.
    virtual QList<DisplayInfo> displays() const = 0;
    // The pointer in global screen points, when it can be read.
    virtual std::optional<QPointF> pointer() const = 0;
    // The display scaled to `size` pixels, without the excluded windows and
    // with the pointer drawn; nothing when the picture cannot be taken.
    virtual QCoro::Task<std::optional<QImage>> grab(DisplayInfo display, QSize size, WindowSet excluding) = 0;
    // The same picture made into `work`'s product; nothing when either fails.
    // Backends that take pictures off the main thread make the product there too.
    virtual QCoro::Task<std::optional<MadePicture>> grabMade(
        DisplayInfo display, QSize size, WindowSet excluding, PictureWork work);
};

} // namespace platform
