#include "FixtureFiles.h"
#include "OptionalMetaTypes.h"
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/linux_desktop/Backlight.h"
#include "platform/linux_desktop/LinuxSystemBackend.h"
#include "sys/SystemControl.h"

#include <QTemporaryDir>
#include <QtTest>

using platform::MediaKey;
using platform::ShellResult;
using platform::UserFolder;
using platform::linux_desktop::LinuxSystemBackend;
using platform::linux_desktop::LinuxSystemSetup;
using Files = QHash<QString, QString>;
using Answers = QHash<QString, ShellResult>;

// Test tables carry these types in their columns, and QTest needs column types known to Qt's meta
// type system. The Answers column depends on this too, since its hash holds ShellResult values.
// The declarations stand outside the namespaces because the macro specialises a Qt template.
Q_DECLARE_METATYPE(ShellResult)
Q_DECLARE_METATYPE(MediaKey)

namespace {

// The result for a program that never started, marked by status -1. It is kept apart from failed
// so that the tables can cover both a desktop without the tool and one where the tool refuses.
const ShellResult missing { -1, QStringLiteral("could not start: No such file or directory"), false };
// The result for a program that ran and ended with a nonzero status. Its output is deliberately no
// valid volume, mute state or player list, so nothing can be read from it.
const ShellResult failed { 1, QStringLiteral("Error"), false };

// The result of a run that ended with status 0. An empty output stands for a command that succeeds
// and prints nothing.
ShellResult says(const QString& output)
{
    return ShellResult { 0, output, false };
}

// Stands in for the programs: records each run as "program arg arg" and
// answers from a table by that text; a run not in the table succeeds silently.
struct Programs {
    // Runs in the order they were started, failed ones included. Tests compare the whole list, so
    // an extra command fails them as surely as a missing one.
    QStringList calls;
    // Keyed by the same joined text that is put in calls. An entry whose text doesn't match the
    // real command has no effect: the run then succeeds with empty output, and the mistake shows
    // up in the comparison of calls or results.
    Answers answers;

    // A static coroutine that takes its arguments by value, because parameters are kept in the
    // coroutine's own frame while a reference could outlive what it points to. The table comes in
    // as a pointer and must live until the task is done.
    static QCoro::Task<ShellResult> answer(Programs* programs, QString program, QStringList arguments)
    {
        // Program and arguments are joined by single spaces, which gives keys such as "xset dpms
        // force off". Where one argument ends and the next begins is not part of the comparison.
        const QString call = (QStringList { program } + arguments).join(QLatin1Char(' '));
        // Recorded before the answer is looked up, so that runs answered with failed or missing
        // are listed too.
        programs->calls.append(call);
        co_return programs->answers.value(call, says(QString()));
    }
    // A backend setup whose programs are these.
    LinuxSystemSetup setup()
    {
        LinuxSystemSetup setup;
        // The lambda holds a pointer to this object, so Programs has to be declared before the
        // backend and must not move while the backend can still run something. It is a plain
        // function that forwards to the coroutine, so no coroutine depends on the lambda's
        // captures. The third argument is dropped, and no test can see its value.
        setup.run = [this](QString program, QStringList arguments, double) { return answer(this, program, arguments); };
        return setup;
    }
};

// Lays out a small directory tree from a table. Keys are paths relative to the root, such as
// BAT0/type. QHash iterates in no defined order, so the files may be created in a different order
// from the table, and a test about the first device can't rely on creation order.
void writeAll(const QString& root, const Files& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(root + QLatin1Char('/') + it.key(), it.value().toUtf8());
}

// Returns the text untrimmed, so a comparison also sees a trailing newline. A file that can't be
// opened gives a marker instead of an empty string, which keeps it distinct from an empty file and
// makes a conversion to a number fail.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
}

// "env LC_ALL=C pactl ..." with the default output.
QString pactl(const QString& arguments)
{
    // LC_ALL=C keeps the labels in the output untranslated, which the parsing relies on. The
    // program that is started is therefore env, and pactl is one of its arguments.
    return QStringLiteral("env LC_ALL=C pactl ") + arguments;
}

// Imitates the output for a stereo sink. The raw channel values vary while the percentage always
// reads 50%, so a backend that took the printed percentage would fail the row that passes 41288
// and expects 63.
QString sinkVolume(int left, int right)
{
    return QStringLiteral("Volume: front-left: %1 /  50% / -18.06 dB,   front-right: %2 /  50% / -18.06 dB\n"
                          "        balance 0.00\n")
        .arg(left)
        .arg(right);
}

// The first command a media key leads to: it asks the session bus for the names in use, from which
// the players are picked.
const QString kListNames = QStringLiteral("dbus-send --session --print-reply --dest=org.freedesktop.DBus "
                                          "/org/freedesktop/DBus org.freedesktop.DBus.ListNames");

// The exact query for one player's state. Tests use it as a key in the answers, so that different
// players can report different states.
QString playbackStatusOf(const QString& player)
{
    return QStringLiteral("dbus-send --session --print-reply --dest=%1 /org/mpris/MediaPlayer2 "
                          "org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "
                          "string:PlaybackStatus")
        .arg(player);
}

// Imitates the printed reply to that query. The state sits in quotes on the variant line, below a
// header line that has to be skipped.
QString playback(const QString& status)
{
    return QStringLiteral("method return time=1.2 sender=:1.9 -> destination=:1.12 serial=5 reply_serial=2\n"
                          "   variant       string \"%1\"\n")
        .arg(status);
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // The old state is read in the initialisers, before the body overwrites the variable. The name
    // is kept as a bare pointer, so it must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    // An unset variable is removed again instead of being set to an empty text, since programs and
    // libraries can treat the two differently.
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    // Needed beside old_ because qgetenv returns an empty array both for an unset variable and for
    // one that is set to nothing.
    bool had_;
};

} // namespace

// QTest calls the private slots itself and pairs a test with its table by name: the slot with the
// suffix _data runs first, and the test then runs once per row. Because the class uses Q_OBJECT
// inside a source file, the generated .moc file has to be included at the end.
class LinuxSystemBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batteryFromPowerSupplies_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("answer");
        const QString battery = QStringLiteral("BAT0/type");
        QTest::newRow("discharging") << Files { { battery, "Battery\n" }, { "BAT0/capacity", "87\n" },
            { "BAT0/status", "Discharging\n" } }
                                     << "Battery is at 87 percent and running on battery.";
        QTest::newRow("charging") << Files { { battery, "Battery\n" }, { "BAT0/capacity", "45\n" },
            { "BAT0/status", "Charging\n" } }
                                  << "Battery is at 45 percent and charging.";
        QTest::newRow("full") << Files { { battery, "Battery\n" }, { "BAT0/capacity", "100\n" },
            { "BAT0/status", "Full\n" } }
                              << "Battery is at 100 percent and full.";
        // A battery that is neither charging, discharging nor full gets the bare sentence with its
        // level and no state. The next row expects the same for a status of Unknown.
        QTest::newRow("held below full on mains") << Files { { battery, "Battery\n" }, { "BAT0/capacity", "80\n" },
            { "BAT0/status", "Not charging\n" } } << "Battery is at 80 percent.";
        QTest::newRow("unknown state") << Files { { battery, "Battery\n" }, { "BAT0/capacity", "64\n" },
            { "BAT0/status", "Unknown\n" } }
                                       << "Battery is at 64 percent.";
        // Without a capacity file the level is worked out from the energy pair: 24500000 of
        // 49000000 is 50 percent.
        QTest::newRow("energy without a capacity") << Files { { battery, "Battery\n" },
            { "BAT0/energy_now", "24500000\n" }, { "BAT0/energy_full", "49000000\n" }, { "BAT0/status", "Charging\n" } }
                                                   << "Battery is at 50 percent and charging.";
        // The charge pair serves the same purpose, and 1000 of 3000 gives 33. There is no status
        // file here, so the sentence ends after the level.
        QTest::newRow("charge without a capacity") << Files { { battery, "Battery\n" }, { "BAT0/charge_now", "1000\n" },
            { "BAT0/charge_full", "3000\n" } } << "Battery is at 33 percent.";
        // The level comes from BAT0, which has no status file, while the charging state can come
        // from BAT1 alone. Level and state are thus not required to come from the same battery.
        QTest::newRow("the first battery") << Files { { battery, "Battery\n" }, { "BAT0/capacity", "12\n" },
            { "BAT1/type", "Battery\n" }, { "BAT1/capacity", "90\n" }, { "BAT1/status", "Charging\n" } }
                                           << "Battery is at 12 percent and charging.";
        QTest::newRow("mains only") << Files { { "AC/type", "Mains\n" }, { "AC/online", "1\n" } }
                                    << "This computer has no battery.";
        // A scope of Device marks the battery of a peripheral, which must not be reported as the
        // computer's own.
        QTest::newRow("a mouse's battery") << Files { { "hidpp_battery_0/type", "Battery\n" },
            { "hidpp_battery_0/scope", "Device\n" }, { "hidpp_battery_0/capacity", "70\n" } }
                                           << "This computer has no battery.";
        // A bay can be listed with type Battery while nothing is in it. The present value of 0 has
        // to win over the capacity file, or the answer would be a battery at 0 percent.
        QTest::newRow("an empty bay") << Files { { battery, "Battery\n" }, { "BAT0/present", "0\n" },
            { "BAT0/capacity", "0\n" } }
                                      << "This computer has no battery.";
        QTest::newRow("nothing at all") << Files {} << "This computer has no battery.";
    }
    void batteryFromPowerSupplies()
    {
        QFETCH(Files, files);
        QFETCH(QString, answer);
        QTemporaryDir root;
        writeAll(root.path(), files);
        LinuxSystemSetup setup;
        // Takes the place of the system's power supply directory, so the battery of the machine
        // running the test has no influence on the answer.
        setup.powerSupplyRoot = root.path();
        LinuxSystemBackend backend(setup);
        core::VirtualClock clock;
        sys::SystemControl control(backend, clock);
        // The spoken answer is checked through SystemControl, which covers both the reading of the
        // files and the wording. An empty optional would fail here, as the expected value always
        // holds a sentence.
        QCOMPARE(QCoro::waitFor(control.run("battery", std::nullopt, std::nullopt)), std::optional<QString>(answer));
    }

    void volumeKeyPressesMoveASixteenth_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("set"); // empty: nothing to set
        // Full volume is 65536, so a sixteenth is 4096: 32768 + 4096 = 36864, and the next row has
        // 32768 - 4096 = 28672.
        QTest::newRow("up from half") << true << sinkVolume(32768, 32768) << "36864";
        QTest::newRow("down from half") << false << sinkVolume(32768, 32768) << "28672";
        // 63000 + 4096 would be 67096, so the value is held at 65536. In the next row 2000 - 4096
        // would fall below zero and is held at 0.
        QTest::newRow("up stops at 100 percent") << true << sinkVolume(63000, 63000) << "65536";
        QTest::newRow("down stops at 0") << false << sinkVolume(2000, 2000) << "0";
        // The step starts from the larger channel, 32768, and one value is set for the whole sink.
        // The quieter channel at 20000 has no part in the result.
        QTest::newRow("the louder channel counts") << true << sinkVolume(20000, 32768) << "36864";
        // A volume already above 100 percent is left alone on the way up. Capping it at 65536
        // would make the louder key turn the sound down.
        QTest::newRow("amplified stays") << true << sinkVolume(70000, 70000) << "";
        QTest::newRow("at the top stays") << true << sinkVolume(65536, 65536) << "";
        // A mono sink prints one channel and no balance line, so the reading can't depend on
        // finding left and right: 65536 - 4096 = 61440.
        QTest::newRow("mono") << false << QStringLiteral("Volume: mono: 65536 / 100% / 0.00 dB\n") << "61440";
    }
    void volumeKeyPressesMoveASixteenth()
    {
        QFETCH(bool, up);
        QFETCH(QString, before);
        QFETCH(QString, set);
        Programs programs;
        programs.answers.insert(pactl("get-sink-volume @DEFAULT_SINK@"), says(before));
        LinuxSystemBackend backend(programs.setup());
        // The press must succeed in the rows with nothing to set as well: being at the limit
        // counts as handled, not as a failure.
        QVERIFY(QCoro::waitFor(backend.press(up ? MediaKey::SoundUp : MediaKey::SoundDown)));
        QStringList calls { pactl("get-sink-volume @DEFAULT_SINK@") };
        if (!set.isEmpty())
            calls.append(pactl("set-sink-volume @DEFAULT_SINK@ " + set));
        // Comparing the whole list proves that the volume is read before it is set, and that no
        // set command follows when the expected value is empty.
        QCOMPARE(programs.calls, calls);
    }

    void soundReads_data()
    {
        QTest::addColumn<ShellResult>("volume");
        QTest::addColumn<ShellResult>("mute");
        QTest::addColumn<std::optional<int>>("percent");
        QTest::addColumn<std::optional<bool>>("muted");
        QTest::newRow("half, muted") << says(sinkVolume(32768, 32768)) << says("Mute: yes\n") << std::optional(50)
                                     << std::optional(true);
        // 41288 of 65536 is just over 63 percent.
        QTest::newRow("rounded, not muted")
            << says(sinkVolume(41288, 41288)) << says("Mute: no\n") << std::optional(63) << std::optional(false);
        QTest::newRow("no sound server") << failed << failed << std::optional<int>() << std::optional<bool>();
        QTest::newRow("no pactl") << missing << missing << std::optional<int>() << std::optional<bool>();
        // Output that can't be understood must give no value instead of 0 or false, even though
        // the program ended with status 0. The German mute line shows that only the untranslated
        // labels are recognised.
        QTest::newRow("unreadable") << says("Volume: n/a") << says("Stumm: ja") << std::optional<int>()
                                    << std::optional<bool>();
    }
    void soundReads()
    {
        QFETCH(ShellResult, volume);
        QFETCH(ShellResult, mute);
        QFETCH(std::optional<int>, percent);
        QFETCH(std::optional<bool>, muted);
        Programs programs;
        programs.answers.insert(pactl("get-sink-volume @DEFAULT_SINK@"), volume);
        programs.answers.insert(pactl("get-sink-mute @DEFAULT_SINK@"), mute);
        LinuxSystemBackend backend(programs.setup());
        QCOMPARE(QCoro::waitFor(backend.volume()), percent);
        QCOMPARE(QCoro::waitFor(backend.muted()), muted);
    }

    // Each operation runs its program with these arguments and reports its exit status.
    void runsTheDesktopsPrograms_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("calls");
        // For darkMode and hasWifi this is the value that was read. For the other operations it
        // says whether they succeeded.
        QTest::addColumn<bool>("done");
        const QString lockSession = QStringLiteral("loginctl lock-session");
        const QString screensaver = QStringLiteral("xdg-screensaver lock");
        QTest::newRow("set volume") << "setVolume 40" << Answers {}
                                    << QStringList { pactl("set-sink-volume @DEFAULT_SINK@ 40%") } << true;
        QTest::newRow("mute") << "setMuted true" << Answers {}
                              << QStringList { pactl("set-sink-mute @DEFAULT_SINK@ 1") } << true;
        QTest::newRow("unmute without a sound server")
            << "setMuted false" << Answers { { pactl("set-sink-mute @DEFAULT_SINK@ 0"), failed } }
            << QStringList { pactl("set-sink-mute @DEFAULT_SINK@ 0") } << false;
        QTest::newRow("lock") << "lock" << Answers {} << QStringList { lockSession } << true;
        // The screensaver command is the second choice and runs after loginctl has failed. The
        // plain lock row shows that it is not started when the first one succeeds, and the row
        // after this one that a program that can't be started leads to the fallback too.
        QTest::newRow("lock through the screensaver")
            << "lock" << Answers { { lockSession, failed } } << QStringList { lockSession, screensaver } << true;
        QTest::newRow("nothing to lock with")
            << "lock" << Answers { { lockSession, missing }, { screensaver, missing } }
            << QStringList { lockSession, screensaver } << false;
        QTest::newRow("display off") << "displayOff" << Answers {} << QStringList { "xset dpms force off" } << true;
        QTest::newRow("display off without DPMS") << "displayOff" << Answers { { "xset dpms force off", failed } }
                                                  << QStringList { "xset dpms force off" } << false;
        QTest::newRow("dark") << "setDarkMode true" << Answers {}
                              << QStringList { "gsettings set org.gnome.desktop.interface color-scheme prefer-dark" }
                              << true;
        QTest::newRow("light") << "setDarkMode false" << Answers {}
                               << QStringList { "gsettings set org.gnome.desktop.interface color-scheme default" }
                               << true;
        QTest::newRow("no colour scheme")
            << "setDarkMode true"
            << Answers { { "gsettings set org.gnome.desktop.interface color-scheme prefer-dark", failed } }
            << QStringList { "gsettings set org.gnome.desktop.interface color-scheme prefer-dark" } << false;
        QTest::newRow("reads dark") << "darkMode"
                                    << Answers { { "gsettings get org.gnome.desktop.interface color-scheme",
                                           says("'prefer-dark'\n") } }
                                    << QStringList { "gsettings get org.gnome.desktop.interface color-scheme" } << true;
        QTest::newRow("reads light") << "darkMode"
                                     << Answers { { "gsettings get org.gnome.desktop.interface color-scheme",
                                            says("'default'\n") } }
                                     << QStringList { "gsettings get org.gnome.desktop.interface color-scheme" }
                                     << false;
        QTest::newRow("Wi-Fi device") << "hasWifi"
                                      << Answers { { "nmcli -t -f TYPE device", says("ethernet\nwifi\nloopback\n") } }
                                      << QStringList { "nmcli -t -f TYPE device" } << true;
        // The device type has to match a whole line: wifi-p2p contains wifi but is not counted as
        // a Wi-Fi device.
        QTest::newRow("no Wi-Fi device") << "hasWifi"
                                         << Answers { { "nmcli -t -f TYPE device", says("ethernet\nwifi-p2p\n") } }
                                         << QStringList { "nmcli -t -f TYPE device" } << false;
        QTest::newRow("no NetworkManager") << "hasWifi" << Answers { { "nmcli -t -f TYPE device", missing } }
                                           << QStringList { "nmcli -t -f TYPE device" } << false;
        QTest::newRow("Wi-Fi on") << "setWifiPower true" << Answers {} << QStringList { "nmcli radio wifi on" } << true;
        QTest::newRow("Wi-Fi off refused") << "setWifiPower false" << Answers { { "nmcli radio wifi off", failed } }
                                           << QStringList { "nmcli radio wifi off" } << false;
        const QString overview = QStringLiteral(
            "dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell "
            "org.freedesktop.DBus.Properties.Set string:org.gnome.Shell string:OverviewActive variant:boolean:true");
        QTest::newRow("overview") << "showOverview" << Answers {} << QStringList { overview } << true;
        QTest::newRow("no GNOME Shell") << "showOverview" << Answers { { overview, failed } }
                                        << QStringList { overview } << false;
    }
    void runsTheDesktopsPrograms()
    {
        QFETCH(QString, operation);
        QFETCH(Answers, answers);
        QFETCH(QStringList, calls);
        QFETCH(bool, done);
        Programs programs;
        programs.answers = answers;
        LinuxSystemBackend backend(programs.setup());
        // The operation column holds a name and, where needed, one argument: "setVolume 40" splits
        // into setVolume and 40. Without a space the argument is empty.
        const QString name = operation.section(' ', 0, 0);
        const QString argument = operation.section(' ', 1);
        bool result = false;
        if (name == "setVolume")
            result = QCoro::waitFor(backend.setVolume(argument.toInt()));
        else if (name == "setMuted")
            result = QCoro::waitFor(backend.setMuted(argument == "true"));
        else if (name == "lock")
            result = QCoro::waitFor(backend.lock());
        else if (name == "displayOff")
            result = QCoro::waitFor(backend.displayOff());
        else if (name == "setDarkMode")
            result = QCoro::waitFor(backend.setDarkMode(argument == "true"));
        else if (name == "darkMode")
            result = QCoro::waitFor(backend.darkMode()).value_or(false);
        else if (name == "hasWifi")
            result = QCoro::waitFor(backend.hasWifi());
        else if (name == "setWifiPower")
            result = QCoro::waitFor(backend.setWifiPower(argument == "true"));
        else if (name == "showOverview")
            result = QCoro::waitFor(backend.showOverview());
        else
            QFAIL("unknown operation");
        QCOMPARE(result, done);
        QCOMPARE(programs.calls, calls);
    }

    void mediaKeysGoToThePlayingPlayer_data()
    {
        QTest::addColumn<MediaKey>("key");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("sentTo"); // empty: nothing sent
        // Two entries must be passed over: the bus's own name and the unique connection name :1.7.
        // The paused player is listed before the playing one, so choosing the first player without
        // asking for its state would fail the rows that use this list.
        const QString two = QStringLiteral("method return time=1.1 sender=org.freedesktop.DBus -> destination=:1.12\n"
                                           "   array [\n      string \"org.freedesktop.DBus\"\n"
                                           "      string \"org.mpris.MediaPlayer2.rhythmbox\"\n"
                                           "      string \":1.7\"\n"
                                           "      string \"org.mpris.MediaPlayer2.firefox.instance_1_42\"\n   ]\n");
        QTest::newRow("play or pause") << MediaKey::PlayPause << two
                                       << "org.mpris.MediaPlayer2.firefox.instance_1_42 PlayPause";
        QTest::newRow("next") << MediaKey::Next << two << "org.mpris.MediaPlayer2.firefox.instance_1_42 Next";
        QTest::newRow("previous") << MediaKey::Previous << two
                                  << "org.mpris.MediaPlayer2.firefox.instance_1_42 Previous";
        // With vlc in place of firefox the players are paused and stopped, so none is playing and
        // the first listed one gets the key. The replacement works on a copy because replace
        // changes the string it is called on.
        QTest::newRow("nobody plays: the first")
            << MediaKey::PlayPause << QString(two).replace("firefox.instance_1_42", "vlc")
            << "org.mpris.MediaPlayer2.rhythmbox PlayPause";
        QTest::newRow("no player") << MediaKey::PlayPause << "   array [\n      string \"org.freedesktop.DBus\"\n   ]\n"
                                   << "";
    }
    void mediaKeysGoToThePlayingPlayer()
    {
        QFETCH(MediaKey, key);
        QFETCH(QString, names);
        QFETCH(QString, sentTo);
        Programs programs;
        programs.answers.insert(kListNames, says(names));
        programs.answers.insert(playbackStatusOf("org.mpris.MediaPlayer2.rhythmbox"), says(playback("Paused")));
        programs.answers.insert(
            playbackStatusOf("org.mpris.MediaPlayer2.firefox.instance_1_42"), says(playback("Playing")));
        programs.answers.insert(playbackStatusOf("org.mpris.MediaPlayer2.vlc"), says(playback("Stopped")));
        LinuxSystemBackend backend(programs.setup());
        // The press reports success exactly when a player was there to receive the key.
        QCOMPARE(QCoro::waitFor(backend.press(key)), !sentTo.isEmpty());
        if (sentTo.isEmpty())
            return;
        const QString player = sentTo.section(' ', 0, 0);
        // The last command is the one that matters here, since the name list and the status
        // queries come before it.
        QCOMPARE(programs.calls.last(),
            "dbus-send --session --print-reply --dest=" + player
                + " /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Player." + sentTo.section(' ', 1));
    }

    void noSessionBusNoMediaKeys()
    {
        Programs programs;
        programs.answers.insert(kListNames, failed);
        LinuxSystemBackend backend(programs.setup());
        QVERIFY(!QCoro::waitFor(backend.press(MediaKey::Next)));
        // When the names can't be listed, the backend has to stop there: no status query and no
        // key press may follow.
        QCOMPARE(programs.calls, QStringList { kListNames });
    }

    void backlightDeviceChoice_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("chosen");
        // The kind of interface decides first, in the order firmware, platform, raw. The far finer
        // range of the raw device, 96000 against 15, doesn't count.
        QTest::newRow("firmware before raw")
            << Files { { "intel_backlight/type", "raw\n" }, { "intel_backlight/max_brightness", "96000\n" },
                   { "acpi_video0/type", "firmware\n" }, { "acpi_video0/max_brightness", "15\n" } }
            << "acpi_video0";
        QTest::newRow("platform before raw") << Files { { "a_raw/type", "raw\n" }, { "a_raw/max_brightness", "100\n" },
            { "b_platform/type", "platform\n" }, { "b_platform/max_brightness", "100\n" } }
                                             << "b_platform";
        // Among devices of the same kind the name decides, which keeps the choice independent of
        // the order in which the directory is read.
        QTest::newRow("by name among equals") << Files { { "b/type", "raw\n" }, { "b/max_brightness", "10\n" },
            { "a/type", "raw\n" }, { "a/max_brightness", "10\n" } }
                                              << "a";
        // A maximum of 0 leaves no level to set, so the device is ignored even though its kind
        // ranks highest.
        QTest::newRow("no range is no device")
            << Files { { "a/type", "firmware\n" }, { "a/max_brightness", "0\n" } } << "";
        QTest::newRow("none") << Files {} << "";
    }
    void backlightDeviceChoice()
    {
        QFETCH(Files, files);
        QFETCH(QString, chosen);
        QTemporaryDir root;
        writeAll(root.path(), files);
        QCOMPARE(platform::linux_desktop::Backlight::chooseDevice(root.path()).value_or(QString()), chosen);
    }

    void brightnessKeysWriteTheDevice_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A sixteenth of 96000 is 6000, so 48000 becomes 54000, or 42000 on the way down. Starting
        // from 95000 or 1000, the same step would leave the range and is held at 96000 or 0.
        QTest::newRow("up a sixteenth") << true << "96000"
                                        << "48000"
                                        << "54000";
        QTest::newRow("down a sixteenth") << false << "96000"
                                          << "48000"
                                          << "42000";
        QTest::newRow("no higher than the top") << true << "96000"
                                                << "95000"
                                                << "96000";
        QTest::newRow("no lower than the bottom") << false << "96000"
                                                  << "1000"
                                                  << "0";
        // A sixteenth of 7 is less than one level, so the step has to be at least 1, or the key
        // would do nothing on such a panel.
        QTest::newRow("few levels still move") << true << "7"
                                               << "3"
                                               << "4";
    }
    void brightnessKeysWriteTheDevice()
    {
        QFETCH(bool, up);
        QFETCH(QString, max);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QTemporaryDir root;
        // There is no type file, so a device that doesn't state its kind must still be usable.
        writeAll(root.path(), { { "panel/max_brightness", max + "\n" }, { "panel/brightness", before + "\n" } });
        Programs programs;
        LinuxSystemSetup setup = programs.setup();
        setup.backlightRoot = root.path();
        LinuxSystemBackend backend(setup);
        QVERIFY(QCoro::waitFor(backend.press(up ? MediaKey::BrightnessUp : MediaKey::BrightnessDown)));
        // The text is compared untrimmed: the file must hold the bare digits, with no newline and
        // nothing left over from a longer old value.
        QCOMPARE(read(root.filePath("panel/brightness")), after);
        // The file could be written directly, so no program may be started.
        QCOMPARE(programs.calls, QStringList());
    }

    void brightnessLevelIsWrittenWithinTheRange_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("after");
        QTest::newRow("a level it has") << 4 << "4";
        // Levels outside the range are brought to the nearest end, 9 to 7 and -1 to 0, and the
        // call still succeeds.
        QTest::newRow("above the top") << 9 << "7";
        QTest::newRow("below the bottom") << -1 << "0";
    }
    void brightnessLevelIsWrittenWithinTheRange()
    {
        QFETCH(int, level);
        QFETCH(QString, after);
        QTemporaryDir root;
        writeAll(root.path(), { { "panel/max_brightness", "7\n" }, { "panel/brightness", "2\n" } });
        Programs programs;
        LinuxSystemSetup setup = programs.setup();
        setup.backlightRoot = root.path();
        LinuxSystemBackend backend(setup);
        // The value is the highest level, not the number of levels: levels 0 to 7 give 7.
        QCOMPARE(QCoro::waitFor(backend.brightnessLevels()), std::optional<int>(7));
        QVERIFY(QCoro::waitFor(backend.setBrightnessLevel(level)));
        QCOMPARE(read(root.filePath("panel/brightness")), after);
    }

    void brightnessThroughTheLoginManager()
    {
        // A numeric attribute that nobody may write, root included.
        const QString readOnly = QStringLiteral("/sys/devices/system/cpu/kernel_max");
        bool ok = false;
        const qint64 level = read(readOnly).trimmed().toLongLong(&ok);
        if (!ok)
            QSKIP("no read-only numeric attribute to stand in for a protected device");
        QTemporaryDir root;
        // The maximum is chosen so that a sixteenth of it equals the current level, which makes
        // the expected result twice that level on any machine. With a level of 8191 the maximum is
        // 131056, and one press leads to 16382.
        writeAll(root.path(), { { "panel/max_brightness", QString::number(16 * level) } });
        // The link makes the device readable but not writable, so the direct write fails and the
        // backend has to turn to the login manager.
        QVERIFY(QFile::link(readOnly, root.filePath("panel/brightness")));
        Programs programs;
        LinuxSystemSetup setup = programs.setup();
        setup.backlightRoot = root.path();
        LinuxSystemBackend backend(setup);
        QVERIFY(QCoro::waitFor(backend.press(MediaKey::BrightnessUp)));
        QCOMPARE(programs.calls,
            QStringList { "dbus-send --system --print-reply --dest=org.freedesktop.login1 "
                          "/org/freedesktop/login1/session/auto org.freedesktop.login1.Session.SetBrightness "
                          "string:backlight string:panel uint32:"
                + QString::number(2 * level) });

        // The first press left the linked value unchanged, so the second one starts from the same
        // level and produces the same command. That is why the recorded text can serve as the key
        // for the failure.
        programs.answers.insert(programs.calls.first(), failed);
        QVERIFY(!QCoro::waitFor(backend.press(MediaKey::BrightnessUp)));
    }

    void noBacklightNoBrightness()
    {
        QTemporaryDir root;
        LinuxSystemSetup setup;
        // An existing but empty directory, so no device can be found.
        setup.backlightRoot = root.path();
        LinuxSystemBackend backend(setup);
        QVERIFY(!QCoro::waitFor(backend.press(MediaKey::BrightnessDown)));
        // This tests for a missing value: a maximum of 0 inside the optional would not pass.
        QVERIFY(!QCoro::waitFor(backend.brightnessLevels()));
        QVERIFY(!QCoro::waitFor(backend.setBrightnessLevel(3)));
    }

    void userFoldersFollowTheXdgSettings()
    {
        QTemporaryDir home;
        ScopedEnv homeVariable("HOME", home.path().toUtf8());
        // Set explicitly because a value inherited from the environment would lead the lookup to
        // another settings file. The guards are declared after the directory, so the variables are
        // restored before it is removed.
        ScopedEnv config("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
        writeFile(home.filePath(".config/user-dirs.dirs"),
            "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"/srv/media/videos\"\n");
        // The braces matter: with empty parentheses after the type name, this line would declare a
        // function instead of an object.
        LinuxSystemBackend backend(LinuxSystemSetup {});
        QCOMPARE(backend.folderPath(UserFolder::Desktop), home.filePath("Schreibtisch"));
        QCOMPARE(backend.folderPath(UserFolder::Pictures), home.filePath("Bilder"));
        // An absolute path is taken as it stands, while the entries above have $HOME replaced by
        // the home folder.
        QCOMPARE(backend.folderPath(UserFolder::Videos), QStringLiteral("/srv/media/videos"));
        // Not in the settings: the usual names in the home folder.
        QCOMPARE(backend.folderPath(UserFolder::Downloads), home.filePath("Downloads"));
        QCOMPARE(backend.folderPath(UserFolder::Documents), home.filePath("Documents"));
        QCOMPARE(backend.folderPath(UserFolder::Music), home.filePath("Music"));
        QCOMPARE(backend.folderPath(UserFolder::Home), home.path());
        QCOMPARE(backend.folderPath(UserFolder::Applications), QStringLiteral("/usr/share/applications"));
    }

    void openFolderOpensWhatExists()
    {
        QTemporaryDir home;
        ScopedEnv homeVariable("HOME", home.path().toUtf8());
        ScopedEnv config("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
        QVERIFY(QDir(home.path()).mkpath("Pictures"));
        Programs programs;
        LinuxSystemBackend backend(programs.setup());
        core::VirtualClock clock;
        sys::SystemControl control(backend, clock);

        // The request says Photos, but the answer and the opened path use Pictures, so the spoken
        // name is mapped to a folder before the folder is looked up.
        QCOMPARE(QCoro::waitFor(control.run("open_folder", std::nullopt, QStringLiteral("Photos"))),
            std::optional<QString>("Pictures is open."));
        QCOMPARE(programs.calls, QStringList { "xdg-open " + home.filePath("Pictures") });

        // No Music folder: nothing to open, nothing claimed.
        QCOMPARE(QCoro::waitFor(control.run("open_folder", std::nullopt, QStringLiteral("music"))),
            std::optional<QString>());
        // Still the one run from before: a folder that doesn't exist must be noticed before
        // xdg-open is started.
        QCOMPARE(programs.calls.size(), 1);

        // The home folder does exist, so this covers the other way to fail: the program is
        // started, reports an error, and no success may be claimed.
        programs.answers.insert("xdg-open " + home.path(), failed);
        QCOMPARE(
            QCoro::waitFor(control.run("open_folder", std::nullopt, QStringLiteral("home"))), std::optional<QString>());
    }

    void screenshotIsSavedAsPng()
    {
        QTemporaryDir home;
        const QString path = home.filePath("Desktop/Screenshot 2024-03-05 at 16.07.09.png");
        QImage screen(40, 30, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        LinuxSystemSetup setup;
        // A copy: g++ 12 moves a captured variable named by co_return.
        setup.grabScreen = [&screen]() -> QCoro::Task<QImage> { co_return QImage(screen); };
        LinuxSystemBackend backend(setup);
        // The Desktop folder is made when it is missing.
        QVERIFY(QCoro::waitFor(backend.saveScreenshot(path)));
        QImage saved;
        QVERIFY(saved.load(path, "PNG"));
        // A loaded PNG may use another pixel format, and QImage counts images of different formats
        // as unequal, so it is converted before the comparison.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), screen);
    }

    void aScreenshotThatCannotBeTaken()
    {
        QTemporaryDir home;
        const QString path = home.filePath("Screenshot.png");
        LinuxSystemSetup setup;
        // A null image means that the grab gave nothing. Saving must then report failure.
        setup.grabScreen = []() -> QCoro::Task<QImage> { co_return QImage(); };
        LinuxSystemBackend failing(setup);
        QVERIFY(!QCoro::waitFor(failing.saveScreenshot(path)));
        // No grab function was assigned in this setup, which must end in the same failure and not
        // in a call to an empty function.
        LinuxSystemBackend without(LinuxSystemSetup {});
        QVERIFY(!QCoro::waitFor(without.saveScreenshot(path)));
        // Checked after both attempts, so neither may leave an empty or partial file behind.
        QVERIFY(!QFile::exists(path));
    }

    void quitGoesToTheWindows()
    {
        QList<platform::SystemApplication> asked;
        LinuxSystemSetup setup;
        setup.applications = [] { return QList<platform::SystemApplication> { { "Files", { 7 } } }; };
        // Records what it is asked to quit and reports success, so the test sees both that the
        // request arrives and that its result is passed back. The list is captured by reference
        // and is declared before the backend for that reason.
        setup.quit = [&asked](const platform::SystemApplication& application) {
            asked.append(application);
            return true;
        };
        LinuxSystemBackend backend(setup);
        QCOMPARE(backend.runningApplications(), QList<platform::SystemApplication>({ { "Files", { 7 } } }));
        QVERIFY(backend.quit({ "Files", { 7 } }));
        QCOMPARE(asked.size(), 1);

        // With no window functions assigned, the list has to be empty and quitting has to report
        // failure.
        LinuxSystemBackend withoutWindows(LinuxSystemSetup {});
        QVERIFY(withoutWindows.runningApplications().isEmpty());
        QVERIFY(!withoutWindows.quit({ "Files", { 7 } }));
    }
};

// The application class without a GUI is named here: the screen and the windows are replaced by
// functions, and QImage, unlike QPixmap, works without a GUI application.
VANTORO_TEST(LinuxSystemBackendTest, QCoreApplication)
#include "linux_system_backend_test.moc"
