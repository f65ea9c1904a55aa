/*
 * Carries out each system command through a helper object, a desktop program or a callback from
 * the setup, and reduces the outcome to a bool, an optional or an empty value. Sound, media keys
 * and backlight go to the members built from the setup. Commands that need just an exit status go
 * through succeeds(), while those that read a program's output call setup_.run themselves. The
 * display server's callbacks may be empty and are tested before use; setup_.run is called without
 * a test, so it must stay filled.
 */
#include "platform/linux_desktop/LinuxSystemBackend.h"

#include "platform/linux_desktop/PowerSupplyReport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform::linux_desktop {

namespace {

// Time limits are in seconds and apply to one program run each, so a command that runs two
// programs can take the sum.
constexpr double kQuickSeconds = 5;
constexpr double kSlowSeconds = 10;
// A file manager may take a while to come up the first time.
constexpr double kOpenSeconds = 15;

const QString kInterfaceSchema = QStringLiteral("org.gnome.desktop.interface");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kPreferDark = QStringLiteral("prefer-dark");

} // namespace

// setup_ is declared before the helpers and so is initialised first. They must read setup_ and not
// the parameter, which has been moved from by then.
LinuxSystemBackend::LinuxSystemBackend(LinuxSystemSetup setup)
    : setup_(std::move(setup))
    , mixer_(setup_.run)
    , players_(setup_.run)
    , backlight_(setup_.backlightRoot, setup_.run)
{
}

// The arguments are taken by value because the coroutine can outlive the caller's expressions
// while the program runs. A run that timed out counts as a failure even if its status reads 0.
QCoro::Task<bool> LinuxSystemBackend::succeeds(QString program, QStringList arguments, double timeoutSeconds)
{
    const ShellResult result = co_await setup_.run(program, arguments, timeoutSeconds);
    co_return result.status == 0 && !result.timedOut;
}

// The result is the helper's own answer. A key outside the listed values runs nothing and gives
// false.
QCoro::Task<bool> LinuxSystemBackend::press(MediaKey key)
{
    bool done = false;
    switch (key) {
    case MediaKey::SoundUp:
    case MediaKey::SoundDown:
        // One call serves both directions: SoundUp passes true, SoundDown passes false.
        done = co_await mixer_.step(key == MediaKey::SoundUp);
        break;
    case MediaKey::BrightnessUp:
    case MediaKey::BrightnessDown:
        done = co_await backlight_.step(key == MediaKey::BrightnessUp);
        break;
    case MediaKey::PlayPause:
        done = co_await players_.send(QStringLiteral("PlayPause"));
        break;
    case MediaKey::Next:
        done = co_await players_.send(QStringLiteral("Next"));
        break;
    case MediaKey::Previous:
        done = co_await players_.send(QStringLiteral("Previous"));
        break;
    }
    co_return done;
}

QCoro::Task<std::optional<int>> LinuxSystemBackend::brightnessLevels()
{
    // Nothing is awaited: levels() returns its value directly, and the coroutine only fits it to
    // the interface.
    co_return backlight_.levels();
}

QCoro::Task<bool> LinuxSystemBackend::setBrightnessLevel(int level)
{
    const bool set = co_await backlight_.set(level);
    co_return set;
}

QCoro::Task<std::optional<int>> LinuxSystemBackend::volume()
{
    const std::optional<int> percent = co_await mixer_.percent();
    co_return percent;
}

QCoro::Task<bool> LinuxSystemBackend::setVolume(int percent)
{
    const bool set = co_await mixer_.setPercent(percent);
    co_return set;
}

QCoro::Task<std::optional<bool>> LinuxSystemBackend::muted()
{
    const std::optional<bool> muted = co_await mixer_.muted();
    co_return muted;
}

QCoro::Task<bool> LinuxSystemBackend::setMuted(bool muted)
{
    const bool set = co_await mixer_.setMuted(muted);
    co_return set;
}

// The attempts run one after the other, so when both hang the caller waits about 5 + 10 = 15
// seconds. True means that a command accepted the request, not that the screen was seen to lock.
QCoro::Task<bool> LinuxSystemBackend::lock()
{
    // The login manager asks the session's own locker; desktops without one
    // may still answer to the older screensaver command.
    const QStringList lockSession { QStringLiteral("lock-session") };
    const bool session = co_await succeeds(QStringLiteral("loginctl"), lockSession, kQuickSeconds);
    if (session)
        co_return true;
    const QStringList lock { QStringLiteral("lock") };
    const bool saver = co_await succeeds(QStringLiteral("xdg-screensaver"), lock, kSlowSeconds);
    co_return saver;
}

// xset speaks to an X server, so without one it exits with an error and the result is false.
QCoro::Task<bool> LinuxSystemBackend::displayOff()
{
    const QStringList arguments { QStringLiteral("dpms"), QStringLiteral("force"), QStringLiteral("off") };
    const bool off = co_await succeeds(QStringLiteral("xset"), arguments, kQuickSeconds);
    co_return off;
}

QCoro::Task<bool> LinuxSystemBackend::saveScreenshot(QString path)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (!setup_.grabScreen)
        co_return false;
    const QImage picture = co_await setup_.grabScreen();
    // The picture is tested first, so a failed grab leaves no new folder behind. mkpath also
    // succeeds when the folder already exists.
    if (picture.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        co_return false;
    co_return picture.save(path, "PNG");
}

QCoro::Task<std::optional<bool>> LinuxSystemBackend::darkMode()
{
    const QStringList arguments { QStringLiteral("get"), kInterfaceSchema, kColorScheme };
    const ShellResult result = co_await setup_.run(QStringLiteral("gsettings"), arguments, kQuickSeconds);
    // An unreadable setting gives no value, which callers can tell from a light style. Output such
    // as 'default' or 'prefer-light' gives false.
    if (result.status != 0)
        co_return std::nullopt;
    // GVariant text: 'prefer-dark'
    co_return result.output.trimmed() == QLatin1Char('\'') + kPreferDark + QLatin1Char('\'');
}

// Writes the key that darkMode() reads. Turning dark off stores "default", which darkMode() then
// reports as false.
QCoro::Task<bool> LinuxSystemBackend::setDarkMode(bool dark)
{
    const QStringList arguments { QStringLiteral("set"), kInterfaceSchema, kColorScheme,
        dark ? kPreferDark : QStringLiteral("default") };
    const bool set = co_await succeeds(QStringLiteral("gsettings"), arguments, kQuickSeconds);
    co_return set;
}

QString LinuxSystemBackend::darkModeAdvice() const
{
    // The style is GNOME's setting: desktops that ignore it have their own.
    return QStringLiteral("Your desktop may keep its own style setting: change it in its appearance settings.");
}

QCoro::Task<bool> LinuxSystemBackend::hasWifi()
{
    const QStringList arguments { QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("TYPE"),
        QStringLiteral("device") };
    const ShellResult result = co_await setup_.run(QStringLiteral("nmcli"), arguments, kQuickSeconds);
    // Terse output with the single TYPE field puts one device type on each line. Whole lines are
    // compared, so "wifi-p2p" alone does not count as Wi-Fi. A failed nmcli also gives false.
    co_return result.status == 0 && result.output.split(QLatin1Char('\n')).contains(QLatin1String("wifi"));
}

QCoro::Task<bool> LinuxSystemBackend::setWifiPower(bool on)
{
    const QStringList arguments { QStringLiteral("radio"), QStringLiteral("wifi"),
        on ? QStringLiteral("on") : QStringLiteral("off") };
    // Switching the radio gets the longer limit, unlike the device query in hasWifi().
    const bool set = co_await succeeds(QStringLiteral("nmcli"), arguments, kSlowSeconds);
    co_return set;
}

QCoro::Task<QString> LinuxSystemBackend::batteryReport()
{
    // The folder is read directly, with no program run; the text is empty when no battery is
    // reported.
    co_return powerSupplyReport(setup_.powerSupplyRoot);
}

// Locations other than home and applications come from Qt, which follows the user's XDG folder
// settings. cleanPath drops a trailing or doubled slash, so "/home/me/Music/" becomes
// "/home/me/Music". An empty location stays empty.
QString LinuxSystemBackend::folderPath(UserFolder folder)
{
    switch (folder) {
    case UserFolder::Home:
        return QDir::homePath();
    case UserFolder::Applications:
        // Where installed programs put their entries, for everyone, like the
        // Mac's /Applications; the person's own folder holds only their additions.
        return QStringLiteral("/usr/share/applications");
    case UserFolder::Desktop:
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case UserFolder::Downloads:
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    case UserFolder::Documents:
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case UserFolder::Pictures:
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    case UserFolder::Videos:
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
    case UserFolder::Music:
        return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    }
    // Reached just for a value outside the enumeration; callers get an empty path.
    return QString();
}

QCoro::Task<bool> LinuxSystemBackend::openFolder(QString path)
{
    // Relative paths such as "--help", files and missing folders are refused before any program
    // starts. A link to a folder passes, since QFileInfo follows links.
    const QFileInfo folder(path);
    // An absolute path cannot pass for an option of the opener.
    if (!folder.isAbsolute() || !folder.isDir())
        co_return false;
    const QStringList arguments { path };
    const bool opened = co_await succeeds(QStringLiteral("xdg-open"), arguments, kOpenSeconds);
    co_return opened;
}

QList<SystemApplication> LinuxSystemBackend::runningApplications()
{
    // Without the callback the list is empty, which looks the same as no applications running.
    return setup_.applications ? setup_.applications() : QList<SystemApplication>();
}

bool LinuxSystemBackend::quit(const SystemApplication& application)
{
    // The test comes first, so a missing callback gives false instead of throwing. Otherwise the
    // callback's answer is passed on.
    return setup_.quit && setup_.quit(application);
}

QCoro::Task<bool> LinuxSystemBackend::showOverview()
{
    // GNOME Shell's overview; elsewhere nobody answers on this name and the call fails.
    const QStringList arguments { QStringLiteral("--session"), QStringLiteral("--print-reply"),
        QStringLiteral("--dest=org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
        QStringLiteral("org.freedesktop.DBus.Properties.Set"), QStringLiteral("string:org.gnome.Shell"),
        QStringLiteral("string:OverviewActive"), QStringLiteral("variant:boolean:true") };
    // With --print-reply, dbus-send waits for the answer, so an error reply turns into a failing
    // status. Without it the program would exit once the message was sent, and true would say
    // nothing about the shell.
    const bool shown = co_await succeeds(QStringLiteral("dbus-send"), arguments, kQuickSeconds);
    co_return shown;
}

} // namespace platform::linux_desktop
