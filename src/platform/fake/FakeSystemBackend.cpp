/*
 * Imitates the system controls of a desktop on plain fields. Each operation here goes through
 * call(), which logs a line and tells whether the operation's name is absent from failing.
 * Operations that change a field do so only when call() succeeds, so a later read shows the
 * change. Reads log their line too, but ignore that result and answer from the field.
 */
#include "platform/fake/FakeSystemBackend.h"

#include <QHash>

namespace platform::fake {

namespace {

// A key without an entry gives a null string, so call() would log "press" alone.
QString keyName(MediaKey key)
{
    static const QHash<MediaKey, QString> names {
        { MediaKey::SoundUp, QStringLiteral("sound-up") },
        { MediaKey::SoundDown, QStringLiteral("sound-down") },
        { MediaKey::BrightnessUp, QStringLiteral("brightness-up") },
        { MediaKey::BrightnessDown, QStringLiteral("brightness-down") },
        { MediaKey::PlayPause, QStringLiteral("play-pause") },
        { MediaKey::Next, QStringLiteral("next") },
        { MediaKey::Previous, QStringLiteral("previous") },
    };
    return names.value(key);
}

// Gives the part to put after the home path. Home adds nothing, and the entry for Applications is
// used by folderPath as a whole path.
QString folderName(UserFolder folder)
{
    static const QHash<UserFolder, QString> names {
        { UserFolder::Home, QString() },
        { UserFolder::Desktop, QStringLiteral("/Desktop") },
        { UserFolder::Downloads, QStringLiteral("/Downloads") },
        { UserFolder::Documents, QStringLiteral("/Documents") },
        { UserFolder::Pictures, QStringLiteral("/Pictures") },
        { UserFolder::Videos, QStringLiteral("/Videos") },
        { UserFolder::Music, QStringLiteral("/Music") },
        { UserFolder::Applications, QStringLiteral("/Applications") },
    };
    return names.value(folder);
}

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

bool FakeSystemBackend::call(const QString& operation, const QString& argument)
{
    // Null, not empty, means no argument: an empty but non-null path would still add the space
    // after the operation's name.
    calls.append(argument.isNull() ? operation : operation + QLatin1Char(' ') + argument);
    // Matches the name alone, so "setVolume" in failing makes it fail for every percentage.
    return !failing.contains(operation);
}

QCoro::Task<bool> FakeSystemBackend::press(MediaKey key)
{
    co_return call(QStringLiteral("press"), keyName(key));
}

QCoro::Task<std::optional<int>> FakeSystemBackend::brightnessLevels()
{
    // The result is dropped: listing this name in failing does not make the read fail. To report
    // nothing, a test leaves the field empty.
    call(QStringLiteral("brightnessLevels"));
    co_return std::optional<int>(backlightLevels);
}

QCoro::Task<bool> FakeSystemBackend::setBrightnessLevel(int level)
{
    // The level lives only in the logged line; no field follows it.
    co_return call(QStringLiteral("setBrightnessLevel"), QString::number(level));
}

QCoro::Task<std::optional<int>> FakeSystemBackend::volume()
{
    call(QStringLiteral("volume"));
    co_return std::optional<int>(volumePercent);
}

QCoro::Task<bool> FakeSystemBackend::setVolume(int percent)
{
    const bool done = call(QStringLiteral("setVolume"), QString::number(percent));
    // An empty volumePercent stands for a volume that cannot be read, and it stays empty even
    // though the call reports success. Otherwise the number is stored as given, without a range
    // check.
    if (done && volumePercent)
        volumePercent = percent;
    co_return done;
}

QCoro::Task<std::optional<bool>> FakeSystemBackend::muted()
{
    call(QStringLiteral("muted"));
    co_return std::optional<bool>(isMuted);
}

QCoro::Task<bool> FakeSystemBackend::setMuted(bool muted)
{
    const bool done = call(QStringLiteral("setMuted"), text(muted));
    // Tests whether the optional holds a value, not whether the sound is muted: with the default
    // false inside, the condition is true and the new state is stored.
    if (done && isMuted)
        isMuted = muted;
    co_return done;
}

QCoro::Task<bool> FakeSystemBackend::lock()
{
    co_return call(QStringLiteral("lock"));
}

QCoro::Task<bool> FakeSystemBackend::displayOff()
{
    co_return call(QStringLiteral("displayOff"));
}

QCoro::Task<bool> FakeSystemBackend::saveScreenshot(QString path)
{
    co_return call(QStringLiteral("saveScreenshot"), path);
}

QCoro::Task<std::optional<bool>> FakeSystemBackend::darkMode()
{
    call(QStringLiteral("darkMode"));
    co_return std::optional<bool>(isDark);
}

QCoro::Task<bool> FakeSystemBackend::setDarkMode(bool dark)
{
    const bool done = call(QStringLiteral("setDarkMode"), text(dark));
    // Again a test for presence: an unknown dark mode stays unknown after a successful change.
    if (done && isDark)
        isDark = dark;
    co_return done;
}

QCoro::Task<bool> FakeSystemBackend::hasWifi()
{
    call(QStringLiteral("hasWifi"));
    // Tells whether there is Wi-Fi at all; switching its power does not alter this.
    co_return bool(wifiFound);
}

QCoro::Task<bool> FakeSystemBackend::setWifiPower(bool on)
{
    const bool done = call(QStringLiteral("setWifiPower"), text(on));
    // A plain bool, so there is no unknown state to keep, and wifiFound is not consulted.
    if (done)
        wifiOn = on;
    co_return done;
}

QCoro::Task<QString> FakeSystemBackend::batteryReport()
{
    call(QStringLiteral("batteryReport"));
    co_return QString(battery);
}

QString FakeSystemBackend::folderPath(UserFolder folder)
{
    // With the default home, Downloads gives "/home/person/Downloads" and Home gives
    // "/home/person", but Applications stays "/Applications", outside the home folder.
    const QString path = folder == UserFolder::Applications ? folderName(folder) : home + folderName(folder);
    // Logs the finished path rather than the folder asked for; the path is returned even when the
    // name is in failing.
    call(QStringLiteral("folderPath"), path);
    return path;
}

QCoro::Task<bool> FakeSystemBackend::openFolder(QString path)
{
    co_return call(QStringLiteral("openFolder"), path);
}

QList<SystemApplication> FakeSystemBackend::runningApplications()
{
    call(QStringLiteral("runningApplications"));
    return running;
}

bool FakeSystemBackend::quit(const SystemApplication& application)
{
    const bool done = call(QStringLiteral("quit"), application.name);
    // Drops every equal entry, so the next runningApplications() no longer lists it. An
    // application that was not listed still counts as quit.
    if (done)
        running.removeAll(application);
    return done;
}

QCoro::Task<bool> FakeSystemBackend::showOverview()
{
    co_return call(QStringLiteral("showOverview"));
}

} // namespace platform::fake
