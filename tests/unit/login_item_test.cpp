/*
 * Checks how the program registers itself to start at login, and how it finds the machine's
 * display name. XdgAutostart writes, reads and removes a desktop entry under a given configuration
 * directory, and registerLoginItemOnce combines it with a settings flag so that registration
 * happens a single time. The tests work in temporary directories, so the real login items stay
 * untouched. The table-driven tests cover quoting, the ways an entry can be switched off, and the
 * forms a machine name may take.
 */
#include "FixtureFiles.h"
#include "TestRegistry.h"
#include "app/LoginItemOnce.h"
#include "platform/linux_desktop/MachineName.h"
#include "platform/linux_desktop/XdgAutostart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::linux_desktop::XdgAutostart;

namespace {

} // namespace

class LoginItemTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEntryIsWrittenReadAndRemoved()
    {
        QTemporaryDir config;
        // The space in the path is deliberate: without the quotes checked below, the Exec line
        // would be split into a program and an argument.
        XdgAutostart autostart(config.path(), QStringLiteral("/opt/My Apps/vantoro"));
        QVERIFY(!autostart.enabled());
        // The directory starts out empty, so this also has to create the autostart folder.
        QVERIFY(autostart.setEnabled(true));
        QCOMPARE(autostart.entryPath(), config.path() + "/autostart/vantoro.desktop");
        QVERIFY(autostart.enabled());
        QFile file(autostart.entryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\nName=Vantoro\n"));
        QVERIFY(text.contains("\nExec=\"/opt/My Apps/vantoro\"\n"));
        QVERIFY(autostart.setEnabled(false));
        QVERIFY(!QFile::exists(autostart.entryPath()));
        QVERIFY(!autostart.enabled());
        // Turning it off when no entry exists counts as success, so callers need not check first.
        QVERIFY(autostart.setEnabled(false));
    }

    // The expected values are C++ literals, so their backslashes are doubled. For /tmp/a$b"c the
    // file really holds Exec="/tmp/a\$b\"c".
    void execQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("exec");
        QTest::newRow("plain") << "/usr/bin/vantoro" << QByteArray("Exec=\"/usr/bin/vantoro\"\n");
        QTest::newRow("dollar and quote") << "/tmp/a$b\"c" << QByteArray("Exec=\"/tmp/a\\$b\\\"c\"\n");
        QTest::newRow("backslash and backtick") << "/tmp/a\\b`c" << QByteArray("Exec=\"/tmp/a\\\\b\\`c\"\n");
        // A percent sign starts a field code in an Exec line, so a literal one is written twice.
        QTest::newRow("percent") << "/tmp/100%" << QByteArray("Exec=\"/tmp/100%%\"\n");
        // The line feed becomes a space. Left as it was, the rest of the path would be a line of
        // its own, and Hidden=true would switch the entry off.
        QTest::newRow("line feed cannot add a key")
            << "/tmp/a\nHidden=true" << QByteArray("Exec=\"/tmp/a Hidden=true\"\n");
    }
    void execQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, exec);
        // The leading line feed requires Exec to start its own line, and the row's closing one
        // rules out anything after the quoted path.
        QVERIFY2(XdgAutostart::entryFor(program).contains("\n" + exec), XdgAutostart::entryFor(program).constData());
    }

    void whatCountsAsOn_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("on");
        // Feeds the writer's own output to the reader, so the two cannot drift apart unnoticed.
        QTest::newRow("ours") << XdgAutostart::entryFor("/usr/bin/vantoro") << true;
        QTest::newRow("hidden by the person")
            << QByteArray("[Desktop Entry]\nType=Application\nHidden=true\n") << false;
        QTest::newRow("switched off in GNOME")
            << QByteArray("[Desktop Entry]\nType=Application\nX-GNOME-Autostart-enabled=false\n") << false;
        // Only keys in the [Desktop Entry] group count, so Hidden under an action leaves the entry
        // on.
        QTest::newRow("hidden in another group only")
            << QByteArray("[Desktop Entry]\nType=Application\n[Desktop Action x]\nHidden=true\n") << true;
        QTest::newRow("no entry group") << QByteArray("garbage\n") << false;
    }
    void whatCountsAsOn()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, on);
        QTemporaryDir config;
        XdgAutostart autostart(config.path(), QStringLiteral("/usr/bin/vantoro"));
        writeFile(autostart.entryPath(), entry);
        QCOMPARE(autostart.enabled(), on);
    }

    // What decides is the stored flag, not whether the entry exists. If a missing entry were
    // enough to register again, a person's choice to turn it off would be undone at the next
    // launch.
    void registeredOnceAtFirstLaunch()
    {
        QTemporaryDir config;
        QSettings settings(config.filePath("settings.conf"), QSettings::IniFormat);
        XdgAutostart autostart(config.path(), QStringLiteral("/usr/bin/vantoro"));
        app::registerLoginItemOnce(settings, autostart);
        QVERIFY(autostart.enabled());
        QCOMPARE(settings.value("loginItemSet").toBool(), true);
        // The person turned it off from the menu: a later launch leaves it off.
        autostart.setEnabled(false);
        // A second object on the same file plays the later launch. Within one process QSettings
        // objects for one file share their values, so it sees the flag at once.
        QSettings again(config.filePath("settings.conf"), QSettings::IniFormat);
        app::registerLoginItemOnce(again, autostart);
        QVERIFY(!autostart.enabled());
    }

    void machineName_data()
    {
        QTest::addColumn<QByteArray>("machineInfo");
        QTest::addColumn<QString>("name");
        QTest::newRow("quoted pretty name")
            << QByteArray("CHASSIS=laptop\nPRETTY_HOSTNAME=\"Ana's Laptop\"\n") << "Ana's Laptop";
        QTest::newRow("single quotes") << QByteArray("PRETTY_HOSTNAME='Kitchen PC'\n") << "Kitchen PC";
        // The file holds "The \"Big\" One", and the backslashes go together with the outer quotes.
        QTest::newRow("escaped quote") << QByteArray("PRETTY_HOSTNAME=\"The \\\"Big\\\" One\"\n") << "The \"Big\" One";
        QTest::newRow("bare word") << QByteArray("PRETTY_HOSTNAME=studio\n") << "studio";
        // A key with no value is treated like a missing key: the fallback name is used.
        QTest::newRow("empty pretty name") << QByteArray("PRETTY_HOSTNAME=\n") << "host-name";
        QTest::newRow("no pretty name") << QByteArray("CHASSIS=desktop\n") << "host-name";
    }
    void machineName()
    {
        QFETCH(QByteArray, machineInfo);
        QFETCH(QString, name);
        QTemporaryDir dir;
        writeFile(dir.filePath("machine-info"), machineInfo);
        QCOMPARE(platform::linux_desktop::machineName(dir.filePath("machine-info"), "host-name"), name);
        // A file that does not exist gives the fallback too, and is no error.
        QCOMPARE(
            platform::linux_desktop::machineName(dir.filePath("missing"), "host-name"), QStringLiteral("host-name"));
    }
};

VANTORO_TEST(LoginItemTest, QCoreApplication)
#include "login_item_test.moc"
