#pragma once

#include "platform/SystemBackend.h"
#include "platform/linux_desktop/Backlight.h"
#include "platform/linux_desktop/MprisPlayers.h"
#include "platform/linux_desktop/PulseMixer.h"

#include <QImage>

#include <functional>

namespace platform::linux_desktop {

// What the Linux system backend works with; everything but the programs and
// the folders it reads comes from the display server's side.
struct LinuxSystemSetup {
    // The whole display as one picture; a null image when it cannot be taken.
    std::function<QCoro::Task<QImage>()> grabScreen;
    // The person's applications, and a polite request that one quit.
    std::function<QList<SystemApplication>()> applications;
    std::function<bool(const SystemApplication&)> quit;
    ProgramRunner run = [](QString program, QStringList arguments, double timeoutSeconds) {
        return Shell::run(std::move(program), std::move(arguments), timeoutSeconds);
    };
    QString powerSupplyRoot = QStringLiteral("/sys/class/power_supply");
    QString backlightRoot = QStringLiteral("/sys/class/backlight");
};

// System commands on a Linux desktop: PulseAudio or PipeWire for sound, MPRIS
// for media keys, the backlight device, the login manager's lock, DPMS, GNOME's
// colour scheme and overview, NetworkManager, sysfs for the battery and the
// XDG user folders.
class LinuxSystemBackend final : public SystemBackend {
public:
    explicit LinuxSystemBackend(LinuxSystemSetup setup);

    QCoro::Task<bool> press(MediaKey key) override;
    QCoro::Task<std::optional<int>> brightnessLevels() override;
    QCoro::Task<bool> setBrightnessLevel(int level) override;
    QCoro::Task<std::optional<int>> volume() override;
    QCoro::Task<bool> setVolume(int percent) override;
    QCoro::Task<std::optional<bool>> muted() override;
    QCoro::Task<bool> setMuted(bool muted) override;
    QCoro::Task<bool> lock() override;
    QCoro::Task<bool> displayOff() override;
    QCoro::Task<bool> saveScreenshot(QString path) override;
    QCoro::Task<std::optional<bool>> darkMode() override;
    QCoro::Task<bool> setDarkMode(bool dark) override;
    QString darkModeAdvice() const override;
    QCoro::Task<bool> hasWifi() override;
    QCoro::Task<bool> setWifiPower(bool on) override;
    QCoro::Task<QString> batteryReport() override;
    QString folderPath(UserFolder folder) override;
    QCoro::Task<bool> openFolder(QString path) override;
    QList<SystemApplication> runningApplications() override;
    bool quit(const SystemApplication& application) override;
    QCoro::Task<bool> showOverview() override;

private:
    // Runs the program and tells whether it ended with status 0.
    QCoro::Task<bool> succeeds(QString program, QStringList arguments, double timeoutSeconds);

    LinuxSystemSetup setup_;
    PulseMixer mixer_;
    MprisPlayers players_;
    Backlight backlight_;
};

} // namespace platform::linux_desktop
