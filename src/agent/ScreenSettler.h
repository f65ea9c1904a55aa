#pragma once

#include "core/Clock.h"
#include "core/StopSignal.h"
#include "platform/Capture.h"
#include "platform/accessibility/Accessibility.h"

#include <functional>

namespace agent {

// Waits after an action until the screen stops changing: a first look after
// 250 ms, then up to 12 looks 180 ms apart until two in a row match (0.43 s
// to 2.41 s plus the captures), and says what came to the front meanwhile.
class ScreenSettler {
public:
    ScreenSettler(core::Clock& clock, platform::Capture& capture, platform::Accessibility& accessibility,
        std::function<platform::WindowSet()> excluded, core::StopSignal& stop);

    // "done", or "done; now in front: " and the front window when it is not `before`.
    QCoro::Task<QString> settleScreen(QString before);

private:
    core::Clock& clock_;
    platform::Capture& capture_;
    platform::Accessibility& accessibility_;
    std::function<platform::WindowSet()> excluded_;
    core::StopSignal& stop_;
};

} // namespace agent
