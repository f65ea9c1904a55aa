/*
 * Checks which calls sys::SystemControl makes to the desktop for a command name, and which
 * sentence it answers. Rig::run starts the command's coroutine, runs the virtual clock through its
 * pauses and returns the finished answer. The fake backend records its calls as text in order, and
 * the tests compare that record, usually through Rig::changes(), with the expected steps. Putting
 * a call's name into backend.failing makes that call fail; many commands then answer nothing,
 * while screenshot, appearance and Wi-Fi answer with an apology. The tests build a new Rig per
 * row, so no state carries over between rows.
 */
#include "OptionalMetaTypes.h"
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeSystemBackend.h"
#include "sys/SystemControl.h"

#include <QCoreApplication>
#include <QtTest>

using platform::SystemApplication;
using Value = std::optional<int>;
using Answer = std::optional<QString>;

namespace {

// 2024-03-05 14:07:09 UTC; the test runs two hours east of UTC.
constexpr double kTuesdayAfternoon = 731340429.0;
// Typed empty values for the tables: a row's << checks the type of the value against its column,
// and a bare std::nullopt has a type of its own.
const Value none;
const Answer nothing;

// The control is built from the backend and the clock, so it must stay declared after them; it is
// then also destroyed before them.
struct Rig {
    core::VirtualClock clock { kTuesdayAfternoon };
    platform::fake::FakeSystemBackend backend;
    sys::SystemControl control { backend, clock };

    // Calling control.run() carries the command to its first pause, and runPending() then takes it
    // through the remaining ones. A command that pauses nowhere is finished before the clock is
    // touched.
    Answer run(const QString& action, Value value = {}, std::optional<QString> name = {})
    {
        QCoro::Task<Answer> task = control.run(action, value, name);
        clock.runPending();
        // waitFor on an unfinished task could block the test for good, since nothing else moves
        // the virtual clock. The marker text turns that into a failed comparison instead.
        if (!task.isReady())
            return QStringLiteral("<still running>");
        return QCoro::waitFor(std::move(task));
    }

    // The calls without the reads that only feed the sentence.
    QStringList changes() const
    {
        // Names are matched whole, except folderPath, whose record carries an argument and is
        // matched by its start. A new read in the backend has to be added here, or it will show up
        // as a change in these tests.
        QStringList result;
        for (const QString& call : backend.calls) {
            if (!QStringList { "volume", "muted", "darkMode", "hasWifi", "batteryReport", "runningApplications",
                    "brightnessLevels" }
                     .contains(call)
                && !call.startsWith(QLatin1String("folderPath")))
                result.append(call);
        }
        return result;
    }
};

// Expected record of a repeated call: times(2, "press sound-up") is a list with that text twice.
QStringList times(int count, const QString& call)
{
    return QStringList(count, call);
}

} // namespace

class SystemControlTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Screenshot names are in local time: run east of UTC to tell the two apart.
    void initTestCase() { qputenv("TZ", "XST-2"); }

    // The rows follow a whole-number division of the value by 6, held between 1 and 16. Without a
    // value, volume takes 2 presses and brightness takes 3.
    void relativeChangesPressTheStepCount_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("answer");
        // The volume rows share one sentence whatever the press count, because the number is read
        // from the backend after the presses and the fake's volume does not follow them.
        const QString louder = QStringLiteral("Volume is at 50 percent.");
        QTest::newRow("volume up, no value") << "volume_up" << none << "sound-up" << 2 << louder;
        QTest::newRow("volume up 10") << "volume_up" << Value(10) << "sound-up" << 1 << louder;
        QTest::newRow("volume up 30") << "volume_up" << Value(30) << "sound-up" << 5 << louder;
        // 96 / 6 = 16 is exactly the upper limit; 95 / 6 drops its fraction and gives 15.
        QTest::newRow("volume up 96") << "volume_up" << Value(96) << "sound-up" << 16 << louder;
        QTest::newRow("volume up 95") << "volume_up" << Value(95) << "sound-up" << 15 << louder;
        QTest::newRow("volume up 6") << "volume_up" << Value(6) << "sound-up" << 1 << louder;
        // 5 / 6 is 0 in whole numbers, raised to 1. Zero and negative values end at the same
        // single press, so the direction comes from the action and not from the sign.
        QTest::newRow("volume up 5") << "volume_up" << Value(5) << "sound-up" << 1 << louder;
        QTest::newRow("volume up 0") << "volume_up" << Value(0) << "sound-up" << 1 << louder;
        QTest::newRow("volume up -20") << "volume_up" << Value(-20) << "sound-up" << 1 << louder;
        // 17 / 6 is 2.83, cut to 2; rounding to the nearest would give 3.
        QTest::newRow("volume up 17") << "volume_up" << Value(17) << "sound-up" << 2 << louder;
        QTest::newRow("volume down, no value") << "volume_down" << none << "sound-down" << 2 << louder;
        QTest::newRow("brightness up, no value") << "brightness_up" << none << "brightness-up" << 3 << "Brighter.";
        QTest::newRow("brightness up 60") << "brightness_up" << Value(60) << "brightness-up" << 10 << "Brighter.";
        QTest::newRow("brightness down, no value") << "brightness_down" << none << "brightness-down" << 3 << "Dimmer.";
        // 200 / 6 is 33, held to 16.
        QTest::newRow("brightness down 200") << "brightness_down" << Value(200) << "brightness-down" << 16 << "Dimmer.";
    }
    void relativeChangesPressTheStepCount()
    {
        QFETCH(QString, action);
        QFETCH(Value, value);
        QFETCH(QString, key);
        QFETCH(int, presses);
        QFETCH(QString, answer);
        Rig rig;
        QCOMPARE(rig.run(action, value), Answer(answer));
        // No setMuted entry is expected here, since the fake does not start out muted; an extra
        // step of any kind would make the lists differ.
        QCOMPARE(rig.changes(), times(presses, "press " + key));
        // A pause after every press, as a held key repeats.
        QCOMPARE(rig.clock.pauses(), QList<int>(presses, sys::SystemControl::kPressPauseMs));
    }

    // The limit counts commands that have started but not finished. One over the limit is dropped,
    // not queued: it finishes without a call to the backend.
    void atMostEightCommandsRunAtOnce()
    {
        Rig rig;
        // These are started on the control directly. Rig::run would finish each command before the
        // next began, and the limit would never be reached.
        std::vector<QCoro::Task<Answer>> running;
        for (int i = 0; i < 10; ++i)
            running.push_back(rig.control.run("volume_up", {}, {}));
        // Eight wait on their first press's pause; two more answer nothing at once.
        QCOMPARE(rig.changes(), times(8, "press sound-up"));
        // Checked before waitFor so that a queued command fails here instead of blocking. Tasks
        // are moved out when read, so each one can be taken only once.
        QVERIFY(running[8].isReady());
        QCOMPARE(QCoro::waitFor(std::move(running[8])), nothing);
        QCOMPARE(QCoro::waitFor(std::move(running[9])), nothing);
        // Lets the eight waiting commands go through their remaining pauses and presses to their
        // answers.
        rig.clock.runPending();
        for (int i = 0; i < 8; ++i)
            QCOMPARE(QCoro::waitFor(std::move(running[i])), Answer("Volume is at 50 percent."));
        // A finished command gives its place back. If it did not, this call would be refused like
        // the ninth and tenth.
        QCOMPARE(rig.run("volume_up"), Answer("Volume is at 50 percent."));
    }

    // The order is: look at the mute state, unmute if it is known to be muted, press, then read
    // the volume for the sentence. If that last read gives nothing, the sentence carries no
    // number.
    void volumeSteps_data()
    {
        QTest::addColumn<QString>("action");
        // Three states matter here: muted, not muted and unknown.
        QTest::addColumn<std::optional<bool>>("muted");
        QTest::addColumn<Value>("volume");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<Answer>("answer");
        const QStringList up = times(2, "press sound-up");
        const QStringList down = times(2, "press sound-down");
        // 63 is simply what the backend reports. The answer is not worked out from the old volume
        // and the number of presses.
        QTest::newRow("up reads the volume back")
            << "volume_up" << std::optional<bool>(false) << Value(63) << up << Answer("Volume is at 63 percent.");
        QTest::newRow("up without a volume to read")
            << "volume_up" << std::optional<bool>(false) << none << up << Answer("Louder.");
        QTest::newRow("down without a volume to read")
            << "volume_down" << std::optional<bool>(false) << none << down << Answer("Quieter.");
        // The unmute has to come before the presses in the record. The row also shows that a
        // volume of 0 is a value like any other: the answer is "0 percent" and not "Quieter.".
        QTest::newRow("muted sound comes back first")
            << "volume_down" << std::optional<bool>(true) << Value(0) << QStringList { "setMuted false" } + down
            << Answer("Volume is at 0 percent.");
        // Only a definite "muted" leads to setMuted; an unknown state must not be treated as
        // muted.
        QTest::newRow("an unknown mute state is left alone")
            << "volume_up" << std::optional<bool>() << Value(100) << up << Answer("Volume is at 100 percent.");
    }
    void volumeSteps()
    {
        QFETCH(QString, action);
        QFETCH(std::optional<bool>, muted);
        QFETCH(Value, volume);
        QFETCH(QStringList, changes);
        QFETCH(Answer, answer);
        Rig rig;
        rig.backend.isMuted = muted;
        rig.backend.volumePercent = volume;
        QCOMPARE(rig.run(action), answer);
        QCOMPARE(rig.changes(), changes);
    }

    // Values are held between 0 and 100, so 150 becomes 100 and -5 becomes 0. A missing value
    // means the middle, 50.
    void volumeSetClamps_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("set");
        QTest::newRow("150 sets 100") << Value(150) << 100;
        QTest::newRow("-5 sets 0") << Value(-5) << 0;
        QTest::newRow("no value sets 50") << none << 50;
        QTest::newRow("37 sets 37") << Value(37) << 37;
    }
    void volumeSetClamps()
    {
        QFETCH(Value, value);
        QFETCH(int, set);
        Rig rig;
        QCOMPARE(rig.run("volume_set", value), Answer(QStringLiteral("Volume is at %1 percent.").arg(set)));
        // Sound is switched on before the level is set, without first finding it muted, and this
        // holds for a level of 0 as well.
        QCOMPARE(rig.changes(), QStringList({ "setMuted false", "setVolume " + QString::number(set) }));
    }

    // Unlike volume_up, this answer names the number that was set and not the one read back. It is
    // 70 both when no volume can be read and when the backend reports 12.
    void volumeSetAnswers()
    {
        Rig rig;
        rig.backend.volumePercent = std::nullopt;
        QCOMPARE(rig.run("volume_set", Value(70)), Answer("Volume is at 70 percent."));

        // The system may round what it was asked.
        Rig rounding;
        rounding.backend.volumePercent = 12;
        QCOMPARE(rounding.run("volume_set", Value(70)), Answer("Volume is at 70 percent."));
    }

    // Muting never mentions the volume, though one can be read. Unmuting does, and drops that part
    // of the sentence when there is none.
    void muteAndUnmute_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Value>("volume");
        QTest::addColumn<QString>("change");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("mute") << "mute" << Value(40) << "setMuted true" << Answer("Muted.");
        QTest::newRow("unmute") << "unmute" << Value(40) << "setMuted false"
                                << Answer("Sound is back on, at 40 percent.");
        QTest::newRow("unmute without a volume to read")
            << "unmute" << none << "setMuted false" << Answer("Sound is back on.");
    }
    void muteAndUnmute()
    {
        QFETCH(QString, action);
        QFETCH(Value, volume);
        QFETCH(QString, change);
        QFETCH(Answer, answer);
        Rig rig;
        rig.backend.volumePercent = volume;
        QCOMPARE(rig.run(action), answer);
        QCOMPARE(rig.changes(), QStringList { change });
    }

    // Without backlight levels the keys are used. The count upwards is value * 16 / 100 rounded to
    // the nearest, with at least one press: 50 gives 8, and 10 gives 1.6 and so 2. The answer
    // names the requested percentage, held between 0 and 100, not the step that was reached.
    void brightnessSetGoesDownThenUp_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("up");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("50") << Value(50) << 8 << Answer("Brightness is at about 50 percent.");
        // 3 * 16 / 100 is 0.48, which rounds to 0 and is raised to 1.
        QTest::newRow("3: a count of 0 is pressed once")
            << Value(3) << 1 << Answer("Brightness is at about 3 percent.");
        QTest::newRow("0") << Value(0) << 1 << Answer("Brightness is at about 0 percent.");
        // 0.64 rounds up to 1. The next row's 1.44 rounds down to 1, so 4 and 9 end on the same
        // step but are still answered with their own numbers.
        QTest::newRow("4 rounds up") << Value(4) << 1 << Answer("Brightness is at about 4 percent.");
        QTest::newRow("9 rounds down") << Value(9) << 1 << Answer("Brightness is at about 9 percent.");
        QTest::newRow("10 rounds up") << Value(10) << 2 << Answer("Brightness is at about 10 percent.");
        QTest::newRow("150 is 100") << Value(150) << 16 << Answer("Brightness is at about 100 percent.");
        QTest::newRow("-5 is 0") << Value(-5) << 1 << Answer("Brightness is at about 0 percent.");
        QTest::newRow("no value: the middle") << none << 8 << Answer("Brightness is at about 50 percent.");
    }
    void brightnessSetGoesDownThenUp()
    {
        QFETCH(Value, value);
        QFETCH(int, up);
        QFETCH(Answer, answer);
        Rig rig;
        QCOMPARE(rig.run("brightness_set", value), answer);
        // Key presses only move relative to the present brightness, which is not known here.
        // Sixteen presses down give a known bottom to count up from, so the down presses must come
        // first.
        QCOMPARE(rig.changes(), times(16, "press brightness-down") + times(up, "press brightness-up"));
    }

    // With backlight levels, one direct call replaces the key presses. The level is value * levels
    // / 100 rounded to the nearest, and the answer is that level turned back into a percentage, so
    // it can differ from what was asked.
    void brightnessSetTakesTheNearestLevel_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<Answer>("answer");
        // 50 * 7 / 100 = 3.5 rounds up to level 4, and 4 / 7 is 57.1 percent.
        QTest::newRow("7 levels, 50: level 4 is 57")
            << 7 << Value(50) << QStringList { "setBrightnessLevel 4" } << Answer("Brightness is at about 57 percent.");
        // 0.7 rounds to level 1, which is 14.3 percent.
        QTest::newRow("7 levels, 10: level 1 is 14")
            << 7 << Value(10) << QStringList { "setBrightnessLevel 1" } << Answer("Brightness is at about 14 percent.");
        QTest::newRow("7 levels, 100") << 7 << Value(100) << QStringList { "setBrightnessLevel 7" }
                                       << Answer("Brightness is at about 100 percent.");
        // Level 0 is allowed here, while the key presses always go up at least once.
        QTest::newRow("7 levels, 0") << 7 << Value(0) << QStringList { "setBrightnessLevel 0" }
                                     << Answer("Brightness is at about 0 percent.");
        // 33 * 15 / 100 = 4.95 gives level 5, and 5 / 15 is 33.3 percent.
        QTest::newRow("15 levels, 33: level 5") << 15 << Value(33) << QStringList { "setBrightnessLevel 5" }
                                                << Answer("Brightness is at about 33 percent.");
        QTest::newRow("10 levels, no value: the middle")
            << 10 << none << QStringList { "setBrightnessLevel 5" } << Answer("Brightness is at about 50 percent.");
        // A large number of levels still takes a single call, and the arithmetic must hold for it:
        // 50 * 96000 / 100 = 48000.
        QTest::newRow("96000 levels, 50") << 96000 << Value(50) << QStringList { "setBrightnessLevel 48000" }
                                          << Answer("Brightness is at about 50 percent.");
    }
    void brightnessSetTakesTheNearestLevel()
    {
        QFETCH(int, levels);
        QFETCH(Value, value);
        QFETCH(QStringList, changes);
        QFETCH(Answer, answer);
        Rig rig;
        rig.backend.backlightLevels = levels;
        QCOMPARE(rig.run("brightness_set", value), answer);
        QCOMPARE(rig.changes(), changes);

        // Same rig, second run: once the level call fails, no percentage may be claimed.
        rig.backend.failing.insert("setBrightnessLevel");
        QCOMPARE(rig.run("brightness_set", value), nothing);
    }

    // These commands make one backend call and answer with a fixed sentence. The recorded name can
    // differ from the command's: mission_control is recorded as showOverview and screen_off as
    // displayOff.
    void oneShotCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("answer");
        QTest::newRow("play or pause") << "play_pause"
                                       << "press play-pause"
                                       << "Done.";
        QTest::newRow("next track") << "next_track"
                                    << "press next"
                                    << "Next one.";
        QTest::newRow("previous track") << "previous_track"
                                        << "press previous"
                                        << "Previous one.";
        QTest::newRow("lock") << "lock"
                              << "lock"
                              << "Locked.";
        QTest::newRow("screen off") << "screen_off"
                                    << "displayOff"
                                    << "Screen is off.";
        QTest::newRow("mission control") << "mission_control"
                                         << "showOverview"
                                         << "Here are all your windows.";
    }
    void oneShotCommands()
    {
        QFETCH(QString, action);
        QFETCH(QString, change);
        QFETCH(QString, answer);
        Rig rig;
        QCOMPARE(rig.run(action), Answer(answer));
        QCOMPARE(rig.changes(), QStringList { change });
    }

    // What the desktop could not do is never reported as done.
    void failuresAnswerNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Value>("value");
        // The bare call name without its argument, so "press" makes a press fail whichever key it
        // is for.
        QTest::addColumn<QString>("failing");
        // A failing call is still recorded, and it must be the last entry: the command stops there
        // and does not try its remaining steps.
        QTest::addColumn<QStringList>("changes");
        // Without a value this would be two presses; the first failure prevents the second.
        QTest::newRow("volume up") << "volume_up" << none << "press" << QStringList { "press sound-up" };
        // If the sound cannot be switched on, the level is not touched. In the next row the unmute
        // has worked and stays in the record, as nothing is undone.
        QTest::newRow("volume set, mute")
            << "volume_set" << Value(20) << "setMuted" << QStringList { "setMuted false" };
        QTest::newRow("volume set") << "volume_set" << Value(20) << "setVolume"
                                    << QStringList { "setMuted false", "setVolume 20" };
        QTest::newRow("mute") << "mute" << none << "setMuted" << QStringList { "setMuted true" };
        QTest::newRow("unmute") << "unmute" << none << "setMuted" << QStringList { "setMuted false" };
        QTest::newRow("brightness down") << "brightness_down" << none << "press"
                                         << QStringList { "press brightness-down" };
        // Stops at the first of the sixteen presses down, so no press up follows.
        QTest::newRow("brightness set") << "brightness_set" << Value(50) << "press"
                                        << QStringList { "press brightness-down" };
        QTest::newRow("play") << "play_pause" << none << "press" << QStringList { "press play-pause" };
        QTest::newRow("lock") << "lock" << none << "lock" << QStringList { "lock" };
        QTest::newRow("screen off") << "screen_off" << none << "displayOff" << QStringList { "displayOff" };
        QTest::newRow("overview") << "mission_control" << none << "showOverview" << QStringList { "showOverview" };
    }
    void failuresAnswerNothing()
    {
        QFETCH(QString, action);
        QFETCH(Value, value);
        QFETCH(QString, failing);
        QFETCH(QStringList, changes);
        Rig rig;
        rig.backend.failing.insert(failing);
        QCOMPARE(rig.run(action, value), nothing);
        QCOMPARE(rig.changes(), changes);
    }

    // A failed screenshot answers with an apology, not with nothing. The expected path is the same
    // in both rows, because the call is recorded even when it fails.
    void screenshotOnTheDesktop_data()
    {
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("answer");
        QTest::newRow("saved") << true << "Screenshot saved on your Desktop.";
        QTest::newRow("not saved") << false << "Sorry, I couldn't take the screenshot.";
    }
    void screenshotOnTheDesktop()
    {
        QFETCH(bool, saves);
        QFETCH(QString, answer);
        Rig rig;
        if (!saves)
            rig.backend.failing.insert("saveScreenshot");
        // The clock stands at 14:07:09 UTC, so the file name must say 16.07.09; a name built in
        // UTC would say 14. The lookup of the Desktop folder is a read and is left out by
        // changes().
        QCOMPARE(rig.run("screenshot"), Answer(answer));
        // Local time, two hours east of UTC.
        QCOMPARE(
            rig.changes(), QStringList { "saveScreenshot /home/person/Desktop/Screenshot 2024-03-05 at 16.07.09.png" });
    }

    // dark_mode and light_mode set a fixed state, while toggle_mode reads the present one and sets
    // its opposite. The sentence comes from the state read back after the change, not from what
    // was requested.
    void appearance_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("darkBefore");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("answer");
        const QString noChange = QStringLiteral("Sorry, I couldn't change it. Change it in the settings instead.");
        QTest::newRow("dark") << "dark_mode" << false << "" << QStringList { "setDarkMode true" } << "Dark mode is on.";
        QTest::newRow("light") << "light_mode" << true << "" << QStringList { "setDarkMode false" }
                               << "Light mode is on.";
        QTest::newRow("toggle from light")
            << "toggle_mode" << false << "" << QStringList { "setDarkMode true" } << "Dark mode is on.";
        QTest::newRow("toggle from dark")
            << "toggle_mode" << true << "" << QStringList { "setDarkMode false" } << "Light mode is on.";
        // The attempt is recorded, but the answer is the apology and does not name a mode.
        QTest::newRow("change fails") << "dark_mode" << false << "setDarkMode" << QStringList { "setDarkMode true" }
                                      << noChange;
    }
    void appearance()
    {
        QFETCH(QString, action);
        QFETCH(bool, darkBefore);
        QFETCH(QString, failing);
        QFETCH(QStringList, changes);
        QFETCH(QString, answer);
        Rig rig;
        rig.backend.isDark = darkBefore;
        rig.backend.failing.insert(failing);
        QCOMPARE(rig.run(action), Answer(answer));
        QCOMPARE(rig.changes(), changes);
    }

    // An unreadable state is handled in two ways: a fixed mode is still set, while a toggle gives
    // up before it makes a change.
    void appearanceThatCannotBeRead()
    {
        // A change that worked but cannot be read back reads as light.
        Rig rig;
        rig.backend.isDark = std::nullopt;
        QCOMPARE(rig.run("dark_mode"), Answer("Light mode is on."));

        // Toggling needs to know where it starts.
        Rig toggling;
        toggling.backend.isDark = std::nullopt;
        QCOMPARE(
            toggling.run("toggle_mode"), Answer("Sorry, I couldn't change it. Change it in the settings instead."));
        QCOMPARE(toggling.changes(), QStringList());
    }

    // The adapter is looked for first. Without one the power call is not made, and the answer
    // differs from the one for a failed change.
    void wifi_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("answer");
        QTest::newRow("on") << "wifi_on" << true << true << QStringList { "hasWifi", "setWifiPower true" }
                            << "Wi-Fi is on.";
        QTest::newRow("off") << "wifi_off" << true << true << QStringList { "hasWifi", "setWifiPower false" }
                             << "Wi-Fi is off.";
        QTest::newRow("cannot change") << "wifi_off" << true << false << QStringList { "hasWifi", "setWifiPower false" }
                                       << "Sorry, I couldn't change Wi-Fi.";
        // The changes column has no effect in this row, since the command stops before
        // setWifiPower.
        QTest::newRow("no Wi-Fi") << "wifi_on" << false << true << QStringList { "hasWifi" }
                                  << "Sorry, I couldn't find Wi-Fi on this computer.";
    }
    void wifi()
    {
        QFETCH(QString, action);
        QFETCH(bool, found);
        QFETCH(bool, changes);
        QFETCH(QStringList, calls);
        QFETCH(QString, answer);
        Rig rig;
        rig.backend.wifiFound = found;
        if (!changes)
            rig.backend.failing.insert("setWifiPower");
        QCOMPARE(rig.run(action), Answer(answer));
        // Compares the unfiltered record: hasWifi is a read that changes() would drop, and here
        // its place before the power call matters.
        QCOMPARE(rig.backend.calls, calls);
    }

    // The answer is built from the report's first percentage and from the state word, if it is one
    // of the known ones.
    void battery_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("answer");
        // "discharging" contains "charging", so a plain search for the shorter word would give the
        // wrong sentence.
        QTest::newRow("discharging is not charging") << "BAT0\t87%; discharging"
                                                     << "Battery is at 87 percent and running on battery.";
        QTest::newRow("charged") << "BAT0\t100%; charged"
                                 << "Battery is at 100 percent and full.";
        QTest::newRow("charging") << "BAT0\t45%; charging"
                                  << "Battery is at 45 percent and charging.";
        // An unknown state leaves the sentence at the percentage alone.
        QTest::newRow("no state") << "BAT0\t80%; AC attached"
                                  << "Battery is at 80 percent.";
        // With two batteries the first one counts: 7 and not 93, and no sum or average.
        QTest::newRow("the first charge") << "BAT0\t7%; charging\nBAT1\t93%; charging"
                                          << "Battery is at 7 percent and charging.";
        // The digits are copied as text. Turning them into a number would answer 7.
        QTest::newRow("leading zeros as found") << "007%; charged"
                                                << "Battery is at 007 percent and full.";
        QTest::newRow("no battery") << ""
                                    << "This computer has no battery.";
        // A report without a percentage is treated like an empty one.
        QTest::newRow("no percentage") << "Now drawing from 'AC Power'"
                                       << "This computer has no battery.";
    }
    void battery()
    {
        QFETCH(QString, report);
        QFETCH(QString, answer);
        Rig rig;
        rig.backend.battery = report;
        QCOMPARE(rig.run("battery"), Answer(answer));
    }

    // Names are matched without regard to case against a fixed set, and several may lead to one
    // folder: photos and pictures, movies and videos. The answer uses the folder's name and not
    // the word that was asked for.
    void openFolder_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<Answer>("answer");
        using Name = std::optional<QString>;
        QTest::newRow("photos in capitals") << Name("PHOTOS") << "/home/person/Pictures" << Answer("Pictures is open.");
        QTest::newRow("pictures") << Name("Pictures") << "/home/person/Pictures" << Answer("Pictures is open.");
        QTest::newRow("downloads") << Name("downloads") << "/home/person/Downloads" << Answer("Downloads is open.");
        QTest::newRow("desktop") << Name("desktop") << "/home/person/Desktop" << Answer("Desktop is open.");
        QTest::newRow("documents") << Name("documents") << "/home/person/Documents" << Answer("Documents is open.");
        QTest::newRow("movies") << Name("Movies") << "/home/person/Videos" << Answer("Videos is open.");
        QTest::newRow("videos") << Name("videos") << "/home/person/Videos" << Answer("Videos is open.");
        QTest::newRow("music") << Name("music") << "/home/person/Music" << Answer("Music is open.");
        // The home folder has a sentence of its own; its last path part would be "person".
        QTest::newRow("home") << Name("Home") << "/home/person" << Answer("Your home folder is open.");
        QTest::newRow("applications") << Name("applications") << "/Applications" << Answer("Applications is open.");
        QTest::newRow("not a standard folder") << Name("secrets") << "" << nothing;
        // Only known names are accepted, so a path is not opened even though it looks like a
        // folder.
        QTest::newRow("a path is no name") << Name("/etc") << "" << nothing;
        QTest::newRow("no name") << Name() << "" << nothing;
    }
    void openFolder()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, opened);
        QFETCH(Answer, answer);
        Rig rig;
        QCOMPARE(rig.run("open_folder", none, name), answer);
        // An empty opened column means that openFolder must not be called at all. The path lookups
        // are reads, which changes() leaves out.
        QCOMPARE(rig.changes(), opened.isEmpty() ? QStringList() : QStringList { "openFolder " + opened });
    }

    // The folder is a known one, but the failed open must not be answered with "Music is open.".
    void aFolderThatDoesNotOpen()
    {
        Rig rig;
        rig.backend.failing.insert("openFolder");
        QCOMPARE(rig.run("open_folder", none, QStringLiteral("music")), nothing);
    }

    // A name matches without regard to case, first against full names, then against the last words
    // of a name. Our own process is left out by its process id, and a request that contains our
    // own name is not answered. An empty quit column means no quit call.
    void quitApp_data()
    {
        QTest::addColumn<QList<SystemApplication>>("running");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quit");
        QTest::addColumn<Answer>("answer");
        // The real id of the test process, because that is what the control has to recognise as
        // itself.
        const qint64 self = QCoreApplication::applicationPid();
        const SystemApplication chrome { "Google Chrome", { 200 } };
        const SystemApplication notes { "Notes", { 300 } };
        const SystemApplication stickyNotes { "Sticky Notes", { 400 } };
        const SystemApplication textEditor { "Text Editor", { 500 } };
        QTest::newRow("the exact name") << QList { chrome, notes } << "Notes"
                                        << "Notes" << Answer("Closed Notes.");
        QTest::newRow("any case") << QList { chrome, notes } << "NOTES"
                                  << "Notes" << Answer("Closed Notes.");
        // "chrome" is the last word of "Google Chrome". The call and the answer use the system's
        // spelling, not the one asked for.
        QTest::newRow("the last word, spelled as the system does")
            << QList { notes, chrome } << "chrome"
            << "Google Chrome" << Answer("Closed Google Chrome.");
        QTest::newRow("the last words") << QList { textEditor } << "text editor"
                                        << "Text Editor" << Answer("Closed Text Editor.");
        // Sticky Notes comes first and ends in "notes", so full names must be tried over the whole
        // list before last words are.
        QTest::newRow("an exact name beats an earlier last word") << QList { stickyNotes, notes } << "notes"
                                                                  << "Notes" << Answer("Closed Notes.");
        // With no full match, the order of the running list decides.
        QTest::newRow("the first of two last words")
            << QList { stickyNotes, SystemApplication { "Quick Notes", { 600 } } } << "notes"
            << "Sticky Notes" << Answer("Closed Sticky Notes.");
        // "Chromebook" ends in "book", but no space comes before it, so the match must begin at a
        // word.
        QTest::newRow("part of a word is no match") << QList { SystemApplication { "Chromebook", { 700 } } } << "book"
                                                    << "" << Answer("book isn't open.");
        QTest::newRow("the name as asked when nothing matches") << QList { chrome } << "Firefox"
                                                                << "" << Answer("Firefox isn't open.");
        // The only match is our own process, so it counts as not open. That differs from the next
        // two rows, where the name itself gets no answer.
        QTest::newRow("only ourselves") << QList { SystemApplication { "Helper", { self } } } << "helper"
                                        << "" << Answer("helper isn't open.");
        // The process id 800 is not taken from this process, so here the name alone leads to the
        // refusal.
        QTest::newRow("our own name") << QList { SystemApplication { "Vantoro", { 800 } } } << "Vantoro"
                                      << "" << nothing;
        // The request has a word before our name, one after it and other capitals, so the name is
        // searched for inside the text without regard to case.
        QTest::newRow("containing our name")
            << QList { SystemApplication { "Vantoro Helper", { 800 } } } << "the vantoro helper"
            << "" << nothing;
        QTest::newRow("no name") << QList { chrome } << ""
                                 << "" << nothing;
    }
    void quitApp()
    {
        QFETCH(QList<SystemApplication>, running);
        QFETCH(QString, name);
        QFETCH(QString, quit);
        QFETCH(Answer, answer);
        Rig rig;
        rig.backend.running = running;
        QCOMPARE(rig.run("quit_app", none, name), answer);
        QCOMPARE(rig.changes(), quit.isEmpty() ? QStringList() : QStringList { "quit " + quit });
    }

    // Two entries share a name, and the first one lists our process id beside another. One id of
    // ours is enough to pass over the whole entry, so the second Helper is quit although it comes
    // later.
    void neverQuitsOurselves()
    {
        Rig rig;
        const SystemApplication ours { "Helper", { 900, QCoreApplication::applicationPid() } };
        rig.backend.running = { ours, { "Helper", { 901 } } };
        QCOMPARE(rig.run("quit_app", none, QStringLiteral("helper")), Answer("Closed Helper."));
        // The fake drops what was quit from its list. What remains is our entry, with 900 still in
        // it.
        QCOMPARE(rig.backend.running, QList { ours });
    }

    // A name without a match would be answered with "files isn't open.", so an empty answer here
    // means that the application was found and the quit failed.
    void quitThatFails()
    {
        Rig rig;
        rig.backend.failing.insert("quit");
        QCOMPARE(rig.run("quit_app", none, QStringLiteral("files")), nothing);
    }

    // The full record is empty, so a missing name is turned away before the running applications
    // are even read.
    void aQuitWithoutANameAsksNothing()
    {
        Rig rig;
        QCOMPARE(rig.run("quit_app"), nothing);
        QCOMPARE(rig.backend.calls, QStringList());
    }

    // Command names must match exactly: a capital letter or a leading space makes them unknown.
    void unknownCommandsAnswerNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("unknown") << "reboot";
        QTest::newRow("other case") << "Mute";
        QTest::newRow("padded") << " lock";
        QTest::newRow("empty") << "";
    }
    void unknownCommandsAnswerNothing()
    {
        QFETCH(QString, action);
        Rig rig;
        // A value and a name that other commands would accept are passed along, to show that they
        // do not rescue an unknown action. The unfiltered record proves that nothing was read
        // either.
        QCOMPARE(rig.run(action, Value(50), QStringLiteral("music")), nothing);
        QCOMPARE(rig.backend.calls, QStringList());
    }
};

VANTORO_TEST(SystemControlTest, QCoreApplication)
#include "system_control_test.moc"
