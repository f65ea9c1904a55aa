#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// The keys of a keyboard's media row, numbered as the Mac's system-defined key
// events number them, so that the numbers mean the same on every desktop.
enum class MediaKey {
    SoundUp = 0,
    SoundDown = 1,
    BrightnessUp = 2,
    BrightnessDown = 3,
    PlayPause = 16,
    Next = 17,
    Previous = 18,
};

// The person's standard folders.
enum class UserFolder { Home, Desktop, Downloads, Documents, Pictures, Videos, Music, Applications };

// An application the person works in, as the desktop names it.
struct SystemApplication {
    QString name;
    QList<qint64> pids;

    bool operator==(const SystemApplication&) const = default;
};

// What the system commands change or read. Every operation can fail, and says
// so with false or nothing; none throws.
class SystemBackend {
public:
    virtual ~SystemBackend() = default;

    // One press of a media key. Sound and brightness move a sixteenth of their range.
    virtual QCoro::Task<bool> press(MediaKey key) = 0;
    // How many levels above off the backlight has, where it can be set to a
    // level directly; nothing where only the keys move it.
    virtual QCoro::Task<std::optional<int>> brightnessLevels() = 0;
    virtual QCoro::Task<bool> setBrightnessLevel(int level) = 0;
    // The output volume in percent.
    virtual QCoro::Task<std::optional<int>> volume() = 0;
    virtual QCoro::Task<bool> setVolume(int percent) = 0;
    virtual QCoro::Task<std::optional<bool>> muted() = 0;
    virtual QCoro::Task<bool> setMuted(bool muted) = 0;

    virtual QCoro::Task<bool> lock() = 0;
    virtual QCoro::Task<bool> displayOff() = 0;
    // A picture of the whole screen, written as a PNG file at `path`.
    virtual QCoro::Task<bool> saveScreenshot(QString path) = 0;

    virtual QCoro::Task<std::optional<bool>> darkMode() = 0;
    virtual QCoro::Task<bool> setDarkMode(bool dark) = 0;
    // A sentence for the person on what to do when the style cannot be changed.
    virtual QString darkModeAdvice() const = 0;

    virtual QCoro::Task<bool> hasWifi() = 0;
    virtual QCoro::Task<bool> setWifiPower(bool on) = 0;

    // One line per battery in the words of the Mac's power report: the charge
    // as "87%" and, when known, "discharging", "charging" or "charged". Empty
    // without a battery.
    virtual QCoro::Task<QString> batteryReport() = 0;

    // The folder's absolute path, whether or not it exists.
    virtual QString folderPath(UserFolder folder) = 0;
    virtual QCoro::Task<bool> openFolder(QString path) = 0;

    // The applications the person could quit, in the desktop's order.
    virtual QList<SystemApplication> runningApplications() = 0;
    // Asks the application to quit as closing its windows would: it may still ask to save.
    virtual bool quit(const SystemApplication& application) = 0;

    // Shows all windows at once (the desktop's overview).
    virtual QCoro::Task<bool> showOverview() = 0;
};

} // namespace platform
