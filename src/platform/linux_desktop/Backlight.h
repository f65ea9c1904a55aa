#pragma once

#include "platform/linux_desktop/ProgramRunner.h"

#include <optional>

namespace platform::linux_desktop {

// The screen's backlight under /sys/class/backlight. Written directly where
// we may, else through the login manager, which lets the person's own session
// set it.
class Backlight {
public:
    Backlight(QString root, ProgramRunner run);

    // One brightness key press: a sixteenth of the range, no further than either end.
    QCoro::Task<bool> step(bool up);
    // The levels above off of the device to drive; nothing without one.
    std::optional<int> levels() const;
    // Sets that device to `level`, kept within its range.
    QCoro::Task<bool> set(int level);

    // The device to drive: firmware interfaces before platform ones before raw
    // ones, as desktops choose; by name among equals.
    static std::optional<QString> chooseDevice(const QString& root);

private:
    QCoro::Task<bool> write(const QString& device, int value);

    QString root_;
    ProgramRunner run_;
};

} // namespace platform::linux_desktop
