/*
 * Carries out named system commands and answers with a sentence to say, or with nothing when the
 * command is unknown, refused or, for many commands, failed. Control goes from run, which limits
 * how many are in flight, to perform, which finds the action in a table and awaits its handler.
 * Handlers call the backend and, where they can, read the result back so that the sentence gives
 * the real state. Volume and brightness steps, media keys and the brightness fallback share one
 * paced key loop. The backend and the clock are held by reference and must outlive this object and
 * its running commands.
 */
#include "sys/SystemControl.h"

#include "core/PersonWords.h"
#include "sys/BatterySentence.h"
#include "sys/FolderNames.h"
#include "sys/QuitTarget.h"
#include "sys/Steps.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace sys {

using platform::MediaKey;

namespace {

// Sound moves 2 presses and brightness 3 when no amount is asked.
constexpr int kSoundSteps = 2;
constexpr int kBrightnessSteps = 3;
// Presses that take brightness from anywhere to the bottom.
constexpr int kFullRange = 16;
// Without a value, brightness goes to the middle.
constexpr int kMiddlePresses = 8;
// Must agree with kMiddlePresses: 8 presses of 6.25 percent are 50.
constexpr int kMiddlePercent = 50;
constexpr int kDefaultVolume = 50;

std::optional<QString> sentence(bool done, const QString& text)
{
    return done ? std::optional<QString>(text) : std::nullopt;
}

// What a command is asked with.
struct Asked {
    // The amount in percent, as the person gave it; it is not limited to a range yet.
    std::optional<int> value;
    QString name;
};

// The sentence once `step` succeeded, else nothing.
QCoro::Task<std::optional<QString>> sentenceAfter(QCoro::Task<bool> step, QString text)
{
    const bool done = co_await step;
    co_return sentence(done, text);
}

// There is no failure answer here, as batterySentence has words for a report without a battery
// too.
QCoro::Task<std::optional<QString>> batteryAnswer(QCoro::Task<QString> report)
{
    const QString read = co_await report;
    co_return batterySentence(read);
}

// Wraps an answer that is already known, so that a handler which doesn't wait fits the same table.
QCoro::Task<std::optional<QString>> ready(std::optional<QString> answer)
{
    co_return answer;
}

} // namespace

SystemControl::SystemControl(platform::SystemBackend& backend, core::Clock& clock)
    : backend_(backend)
    , clock_(clock)
{
}

QCoro::Task<std::optional<QString>> SystemControl::run(
    QString action, std::optional<int> value, std::optional<QString> name)
{
    // There is no suspension between this check and the increment, so commands interleaving on one
    // thread can't slip past the limit. A command over the limit is refused, not queued.
    if (running_ >= kMostAtOnce)
        co_return std::nullopt;
    ++running_;
    std::optional<QString> answer = co_await perform(action, value, name);
    // Runs only after the command has finished, so the slot stays taken through all its waits.
    --running_;
    co_return answer;
}

QCoro::Task<std::optional<QString>> SystemControl::perform(
    QString action, std::optional<int> value, std::optional<QString> name)
{
    using Command = QCoro::Task<std::optional<QString>> (*)(SystemControl&, const Asked&);
    // Built once and shared by all calls, so the handlers capture nothing and get the object and
    // the request as arguments. A new command needs only an entry here.
    static const QHash<QString, Command> commands {
        { QStringLiteral("volume_up"),
            [](SystemControl& control, const Asked& asked) {
                return control.volumeStep(MediaKey::SoundUp, asked.value);
            } },
        { QStringLiteral("volume_down"),
            [](SystemControl& control, const Asked& asked) {
                return control.volumeStep(MediaKey::SoundDown, asked.value);
            } },
        { QStringLiteral("volume_set"),
            [](SystemControl& control, const Asked& asked) { return control.setVolume(asked.value); } },
        { QStringLiteral("mute"),
            [](SystemControl& control, const Asked&) {
                return sentenceAfter(control.backend_.setMuted(true), QStringLiteral("Muted."));
            } },
        { QStringLiteral("unmute"), [](SystemControl& control, const Asked&) { return control.unmute(); } },
        { QStringLiteral("brightness_up"),
            [](SystemControl& control, const Asked& asked) {
                return control.brightnessStep(MediaKey::BrightnessUp, asked.value);
            } },
        { QStringLiteral("brightness_down"),
            [](SystemControl& control, const Asked& asked) {
                return control.brightnessStep(MediaKey::BrightnessDown, asked.value);
            } },
        { QStringLiteral("brightness_set"),
            [](SystemControl& control, const Asked& asked) { return control.setBrightness(asked.value); } },
        { QStringLiteral("play_pause"),
            [](SystemControl& control, const Asked&) {
                return sentenceAfter(control.key(MediaKey::PlayPause, 1), QStringLiteral("Done."));
            } },
        { QStringLiteral("next_track"),
            [](SystemControl& control, const Asked&) {
                return sentenceAfter(control.key(MediaKey::Next, 1), QStringLiteral("Next one."));
            } },
        { QStringLiteral("previous_track"),
            [](SystemControl& control, const Asked&) {
                return sentenceAfter(control.key(MediaKey::Previous, 1), QStringLiteral("Previous one."));
            } },
        { QStringLiteral("lock"),
            [](SystemControl& control, const Asked&) {
                return sentenceAfter(control.backend_.lock(), QStringLiteral("Locked."));
            } },
        { QStringLiteral("screen_off"),
            [](SystemControl& control, const Asked&) {
                return sentenceAfter(control.backend_.displayOff(), QStringLiteral("Screen is off."));
            } },
        { QStringLiteral("screenshot"), [](SystemControl& control, const Asked&) { return control.screenshot(); } },
        { QStringLiteral("dark_mode"),
            [](SystemControl& control, const Asked&) { return control.appearance(Appearance::dark); } },
        { QStringLiteral("light_mode"),
            [](SystemControl& control, const Asked&) { return control.appearance(Appearance::light); } },
        { QStringLiteral("toggle_mode"),
            [](SystemControl& control, const Asked&) { return control.appearance(Appearance::toggled); } },
        { QStringLiteral("wifi_on"), [](SystemControl& control, const Asked&) { return control.wifi(true); } },
        { QStringLiteral("wifi_off"), [](SystemControl& control, const Asked&) { return control.wifi(false); } },
        { QStringLiteral("battery"),
            [](SystemControl& control, const Asked&) { return batteryAnswer(control.backend_.batteryReport()); } },
        { QStringLiteral("open_folder"),
            [](SystemControl& control, const Asked& asked) { return control.openFolder(asked.name); } },
        { QStringLiteral("quit_app"),
            [](SystemControl& control, const Asked& asked) { return ready(control.quitApplication(asked.name)); } },
        { QStringLiteral("mission_control"),
            [](SystemControl& control, const Asked&) {
                return sentenceAfter(control.backend_.showOverview(), QStringLiteral("Here are all your windows."));
            } },
    };
    // An unknown action gives a null pointer, which is checked before the call.
    const Command command = commands.value(action);
    if (!command)
        co_return std::nullopt;
    // Handlers receive this by reference; it stays alive in this coroutine's frame until the
    // awaited command is done. A missing name becomes an empty string.
    const Asked asked { value, name.value_or(QString()) };
    std::optional<QString> answer = co_await command(*this, asked);
    co_return answer;
}

QCoro::Task<bool> SystemControl::key(MediaKey key, int times)
{
    // Even a count of 0 sends one press.
    const int presses = std::max(times, 1);
    for (int i = 0; i < presses; ++i) {
        const bool pressed = co_await backend_.press(key);
        // Stops at the first failed press; the presses already sent are not undone.
        if (!pressed)
            co_return false;
        // The pause also follows the last press, so a caller that reads the volume next does so
        // after a wait.
        co_await clock_.sleep(kPressPauseMs);
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> SystemControl::volumeStep(MediaKey direction, std::optional<int> value)
{
    // A press would change nothing the person hears while the sound is muted.
    const std::optional<bool> muted = co_await backend_.muted();
    // An unreadable mute state counts as not muted, and the presses go ahead even if unmuting
    // fails.
    if (muted.value_or(false))
        co_await backend_.setMuted(false);
    const bool pressed = co_await key(direction, stepCount(value, kSoundSteps));
    if (!pressed)
        co_return std::nullopt;
    // Read back because the presses don't tell the resulting level; without a reading the answer
    // names only the direction.
    const std::optional<int> volume = co_await backend_.volume();
    if (volume)
        co_return QStringLiteral("Volume is at %1 percent.").arg(*volume);
    co_return direction == MediaKey::SoundUp ? QStringLiteral("Louder.") : QStringLiteral("Quieter.");
}

QCoro::Task<std::optional<QString>> SystemControl::setVolume(std::optional<int> value)
{
    // 150 becomes 100, and no value means 50.
    const int requested = value ? percent(*value) : kDefaultVolume;
    // Unmuting comes first, as a new level couldn't be heard while muted. If setting the level
    // then fails, the sound stays unmuted.
    const bool unmuted = co_await backend_.setMuted(false);
    if (!unmuted)
        co_return std::nullopt;
    const bool set = co_await backend_.setVolume(requested);
    if (!set)
        co_return std::nullopt;
    const std::optional<int> volume = co_await backend_.volume();
    // Prefers the level the system reports, which may differ from the one asked, and falls back to
    // the request.
    co_return QStringLiteral("Volume is at %1 percent.").arg(volume.value_or(requested));
}

QCoro::Task<std::optional<QString>> SystemControl::unmute()
{
    const bool unmuted = co_await backend_.setMuted(false);
    if (!unmuted)
        co_return std::nullopt;
    // The sound is already back on here, so a missing level only shortens the sentence.
    const std::optional<int> volume = co_await backend_.volume();
    if (volume)
        co_return QStringLiteral("Sound is back on, at %1 percent.").arg(*volume);
    co_return QStringLiteral("Sound is back on.");
}

QCoro::Task<std::optional<QString>> SystemControl::brightnessStep(MediaKey direction, std::optional<int> value)
{
    // Without a value this is 3 presses; with 30 it is 5.
    const bool pressed = co_await key(direction, stepCount(value, kBrightnessSteps));
    co_return sentence(
        pressed, direction == MediaKey::BrightnessUp ? QStringLiteral("Brighter.") : QStringLiteral("Dimmer."));
}

QCoro::Task<std::optional<QString>> SystemControl::setBrightness(std::optional<int> value)
{
    const int requested = value ? percent(*value) : kMiddlePercent;
    // A backlight with its own levels is set to the one nearest the asked
    // percent, and the answer is what that level really is: sixteen presses
    // would overshoot on a backlight with fewer levels than that.
    const std::optional<int> levels = co_await backend_.brightnessLevels();
    if (levels && *levels > 0) {
        // With 7 levels, 50 percent is 3.5, which rounds to level 4, and the answer is then 57
        // percent.
        const int level = int(std::lround(requested * *levels / 100.0));
        const bool set = co_await backend_.setBrightnessLevel(level);
        co_return sentence(
            set, QStringLiteral("Brightness is at about %1 percent.").arg(std::lround(level * 100.0 / *levels)));
    }
    // Without levels the current brightness is unknown, so it is first driven to the bottom to
    // have a fixed point to count up from.
    const bool down = co_await key(MediaKey::BrightnessDown, kFullRange);
    if (!down)
        co_return std::nullopt;
    // Asking for 30 percent gives 5 presses up, about 31 percent, hence the "about" in the answer.
    const bool up = co_await key(MediaKey::BrightnessUp, value ? pressesFor(requested) : kMiddlePresses);
    co_return sentence(up, QStringLiteral("Brightness is at about %1 percent.").arg(requested));
}

QCoro::Task<std::optional<QString>> SystemControl::screenshot()
{
    // The clock counts seconds from the start of 2001, so the offset turns them into Unix time;
    // the cast drops fractions of a second.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(qint64(clock_.now()) + core::Clock::kUnixSecondsAt2001);
    const QString path = backend_.folderPath(platform::UserFolder::Desktop) + QStringLiteral("/Screenshot ")
        + now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss")) + QStringLiteral(".png");
    const bool saved = co_await backend_.saveScreenshot(path);
    // Failure has a sentence of its own here, so this command never answers with nothing.
    co_return saved ? QStringLiteral("Screenshot saved on your Desktop.")
                    : QStringLiteral("Sorry, I couldn't take the screenshot.");
}

QCoro::Task<std::optional<QString>> SystemControl::appearance(Appearance wanted)
{
    // Prepared up front because two different steps can end with it.
    const QString failed = QStringLiteral("Sorry, I couldn't change it. ") + backend_.darkModeAdvice();
    bool dark = wanted == Appearance::dark;
    // Only toggling depends on the current mode; if that can't be read there is nothing to invert,
    // and the command gives up before changing anything.
    if (wanted == Appearance::toggled) {
        const std::optional<bool> current = co_await backend_.darkMode();
        if (!current)
            co_return failed;
        dark = !*current;
    }
    const bool changed = co_await backend_.setDarkMode(dark);
    if (!changed)
        co_return failed;
    // The answer follows the mode read back after the change, not the one asked for.
    const std::optional<bool> now = co_await backend_.darkMode();
    co_return now.value_or(false) ? QStringLiteral("Dark mode is on.") : QStringLiteral("Light mode is on.");
}

QCoro::Task<std::optional<QString>> SystemControl::wifi(bool on)
{
    // Asked before switching, so that a computer without Wi-Fi gets a different sentence from a
    // switch that failed.
    const bool found = co_await backend_.hasWifi();
    if (!found)
        co_return core::words::forPerson(QStringLiteral("Sorry, I couldn't find Wi-Fi on this %computer."));
    const bool changed = co_await backend_.setWifiPower(on);
    if (!changed)
        co_return QStringLiteral("Sorry, I couldn't change Wi-Fi.");
    co_return on ? QStringLiteral("Wi-Fi is on.") : QStringLiteral("Wi-Fi is off.");
}

QCoro::Task<std::optional<QString>> SystemControl::openFolder(QString name)
{
    const std::optional<platform::UserFolder> folder = folderNamed(name);
    // A name outside the table gives no answer, and the backend isn't called.
    if (!folder)
        co_return std::nullopt;
    const QString path = backend_.folderPath(*folder);
    const bool opened = co_await backend_.openFolder(path);
    if (!opened)
        co_return std::nullopt;
    // The last part of a home path is usually an account name, which would sound odd in the
    // sentence below.
    if (*folder == platform::UserFolder::Home)
        co_return QStringLiteral("Your home folder is open.");
    // A path ending in "/Music" gives "Music is open."
    co_return QStringLiteral("%1 is open.").arg(QFileInfo(path).fileName());
}

// Works without waiting, so the command table wraps its result with ready.
std::optional<QString> SystemControl::quitApplication(const QString& name)
{
    // quitTarget compares against lowered application names and expects this one lowered already.
    // It is empty when the command came without a name.
    const QString wanted = name.toLower();
    // Quitting ourselves would end the task that asked for it.
    if (wanted.isEmpty() || wanted.contains(QLatin1String("vantoro")))
        return std::nullopt;
    // Passing our process id also keeps us out of the candidates when the name alone doesn't give
    // us away.
    const std::optional<platform::SystemApplication> target
        = quitTarget(backend_.runningApplications(), wanted, QCoreApplication::applicationPid());
    // Not finding the application is an answer, spoken with the name as the person gave it; a
    // refused quit below gives nothing.
    if (!target)
        return QStringLiteral("%1 isn't open.").arg(name);
    if (!backend_.quit(*target))
        return std::nullopt;
    // Uses the application's full name, so asking for "player" can answer "Closed Media Player."
    return QStringLiteral("Closed %1.").arg(target->name);
}

} // namespace sys
