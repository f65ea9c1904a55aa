#include "TestRegistry.h"
#include "platform/linux_desktop/InstalledEntries.h"
#include "platform/linux_desktop/XdgLauncher.h"

#include <QTemporaryDir>
#include <QtTest>

// Opening a web address says whether something opened it: the person's
// handler for the scheme, as GIO finds it in the XDG folders.
class XdgLauncherTest : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

private Q_SLOTS:
    void initTestCase()
    {
        // Before GIO reads its folders: only this handler exists, for https.
        const QString data = home_.filePath("data");
        const QString config = home_.filePath("config");
        QVERIFY(QDir().mkpath(data + "/applications") && QDir().mkpath(config));
        QFile entry(data + "/applications/opens-https.desktop");
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Opens https\nExec=/bin/true %u\n"
                    "MimeType=x-scheme-handler/https;\n");
        entry.close();
        QFile defaults(config + "/mimeapps.list");
        QVERIFY(defaults.open(QIODevice::WriteOnly));
        defaults.write("[Default Applications]\nx-scheme-handler/https=opens-https.desktop\n");
        defaults.close();
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        qputenv("XDG_DATA_DIRS", data.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", config.toLocal8Bit());
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void theHandlersAnswerCounts()
    {
        platform::linux_desktop::InstalledEntries installed;
        platform::linux_desktop::XdgLauncher launcher(installed);
        QVERIFY(QCoro::waitFor(launcher.openAddress(QUrl("https://example.com/a?b=1"))));
        QVERIFY(!QCoro::waitFor(launcher.openAddress(QUrl("http://example.com"))));
    }
};

VANTORO_TEST(XdgLauncherTest, QCoreApplication)
#include "xdg_launcher_test.moc"
