#pragma once

#include "platform/linux_desktop/ProgramRunner.h"

#include <optional>

namespace platform::linux_desktop {

// The default output of PulseAudio, or of PipeWire through its PulseAudio
// service, driven with pactl.
class PulseMixer {
public:
    // PulseAudio's 100 percent; volume keys move a sixteenth of it.
    static constexpr int kFullVolume = 65536;

    explicit PulseMixer(ProgramRunner run);

    QCoro::Task<std::optional<int>> percent();
    QCoro::Task<bool> setPercent(int percent);
    // One volume key press, no further than 100 percent.
    QCoro::Task<bool> step(bool up);
    QCoro::Task<std::optional<bool>> muted();
    QCoro::Task<bool> setMuted(bool muted);

    // The loudest channel in `pactl get-sink-volume` output.
    static std::optional<int> parseVolume(const QString& output);
    static std::optional<bool> parseMute(const QString& output);

private:
    QCoro::Task<ShellResult> pactl(QStringList arguments);
    QCoro::Task<std::optional<int>> volume();

    ProgramRunner run_;
};

} // namespace platform::linux_desktop
