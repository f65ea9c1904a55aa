#pragma once

#include "platform/Shot.h"

#include <QCoroTask>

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
};

} // namespace platform
