#pragma once

#include "platform/SystemBackend.h"

#include <QSet>
#include <QStringList>

namespace platform::fake {

// Records every call as a line ("press sound-up", "setVolume 40") and answers
// from its fields; an operation named in `failing` reports failure. Changes
// show in later reads, as on a real desktop.
class FakeSystemBackend final : public SystemBackend {
public:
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
    QString darkModeAdvice() const override { return QStringLiteral("Change it in the settings instead."); }
    QCoro::Task<bool> hasWifi() override;
    QCoro::Task<bool> setWifiPower(bool on) override;
    QCoro::Task<QString> batteryReport() override;
    QString folderPath(UserFolder folder) override;
    QCoro::Task<bool> openFolder(QString path) override;
    QList<SystemApplication> runningApplications() override;
    bool quit(const SystemApplication& application) override;
    QCoro::Task<bool> showOverview() override;

    QStringList calls;
    QSet<QString> failing; // operation names, such as "setMuted"

    std::optional<int> volumePercent = 50;
    std::optional<int> backlightLevels; // nothing: brightness moves by keys only
    std::optional<bool> isMuted = false;
    std::optional<bool> isDark = false;
    bool wifiFound = true;
    bool wifiOn = true;
    QString battery = QStringLiteral("87%; discharging");
    QString home = QStringLiteral("/home/person");
    QList<SystemApplication> running = { { QStringLiteral("Files"), { 4101 } } };

private:
    // Records the call; false when the operation is set to fail.
    bool call(const QString& operation, const QString& argument = QString());
};

} // namespace platform::fake
