#pragma once

#include "core/Clock.h"
#include "platform/SystemBackend.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace sys {

// Quick commands that change the computer's settings without looking at the
// screen. Every command answers with one sentence for the person, or with
// nothing when it does not apply or the desktop could not do it.
class SystemControl {
public:
    // The pause after each media key press: presses come a little apart, as a person's would.
    static constexpr int kPressPauseMs = 40;
    // Commands running at once; one more answers nothing at once. Each ends
    // within seconds, so a person never has this many under way, and a flood
    // of them cannot start programs without end.
    static constexpr int kMostAtOnce = 8;

    SystemControl(platform::SystemBackend& backend, core::Clock& clock);

    QCoro::Task<std::optional<QString>> run(QString action, std::optional<int> value, std::optional<QString> name);

private:
    enum class Appearance { dark, light, toggled };

    QCoro::Task<std::optional<QString>> perform(QString action, std::optional<int> value, std::optional<QString> name);
    // Presses the key `times` times, at least once; false at the first press that fails.
    QCoro::Task<bool> key(platform::MediaKey key, int times);
    QCoro::Task<std::optional<QString>> volumeStep(platform::MediaKey direction, std::optional<int> value);
    QCoro::Task<std::optional<QString>> setVolume(std::optional<int> value);
    QCoro::Task<std::optional<QString>> unmute();
    QCoro::Task<std::optional<QString>> brightnessStep(platform::MediaKey direction, std::optional<int> value);
    QCoro::Task<std::optional<QString>> setBrightness(std::optional<int> value);
    QCoro::Task<std::optional<QString>> screenshot();
    QCoro::Task<std::optional<QString>> appearance(Appearance wanted);
    QCoro::Task<std::optional<QString>> wifi(bool on);
    QCoro::Task<std::optional<QString>> openFolder(QString name);
    std::optional<QString> quitApplication(const QString& name);

    platform::SystemBackend& backend_;
    core::Clock& clock_;
    int running_ = 0;
};

} // namespace sys
