#include "EngineRig.h"

#include "TestRegistry.h"
#include "app/HostQuickCommands.h"
#include "app/Inventory.h"
#include "core/Text.h"
#include "platform/linux_desktop/ExecLine.h"

#include <QtTest>

using platform::InstalledApplication;

namespace {

QList<InstalledApplication> fixtureApplications()
{
    return {
        { "Files", "/apps/org.example.Files.desktop", "File Manager", { "folder", "browse" }, "nautilus" },
        { "Visual Studio Code", "/apps/code.desktop", "Text Editor", {}, "code" },
        { "Microsoft Word", "/apps/word.desktop", "", {}, "winword" },
        { "Firefox", "/apps/firefox.desktop", "Web Browser", {}, "firefox" },
    };
}

// Runs pauses and lets real processes answer until the service is asked again.
void finish(EngineRig& rig)
{
    QDeadlineTimer deadline(20000);
    while (rig.agent.running() && !rig.stepClient.waiting() && !deadline.hasExpired()) {
        if (rig.clock.pendingCount() > 0)
            rig.clock.runPending(1);
        else
            QTest::qWait(5);
    }
}

agent::HistoryEntry performAppAction(EngineRig& rig, const QJsonObject& action)
{
    rig.stepClient.answer(QJsonArray { action });
    rig.startTask();
    finish(rig);
    return rig.stepClient.requests.value(1).history.value(0);
}

} // namespace

class AppActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findingAnApplication_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact name") << "Files"
                                    << "Files";
        QTest::newRow("any case") << "visual studio CODE"
                                  << "Visual Studio Code";
        QTest::newRow(".app is ignored") << "files.app"
                                         << "Files";
        QTest::newRow("generic name") << "file manager"
                                      << "Files";
        QTest::newRow("keyword") << "Browse"
                                 << "Files";
        QTest::newRow("program") << "winword"
                                 << "Microsoft Word";
        QTest::newRow("alias") << "vscode"
                               << "Visual Studio Code";
        QTest::newRow("last word") << "word"
                                   << "Microsoft Word";
        QTest::newRow("unknown") << "Photoshop"
                                 << "";
        QTest::newRow("only quotes and stars") << "'*\\"
                                               << "";
    }
    void findingAnApplication()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        EngineRig rig;
        rig.platform.fakeLauncher.applications = fixtureApplications();
        const std::optional<InstalledApplication> application = rig.agent.appActions().finder().findApp(name);
        QCOMPARE(application ? application->name : QString(), found);
    }

    void theSearchIsLimitedTo60Characters()
    {
        EngineRig rig;
        InstalledApplication tool { "Tool", "/apps/tool.desktop", QString(61, 'x'), {}, "tool" };
        rig.platform.fakeLauncher.applications = { tool };
        QVERIFY(!rig.agent.appActions().finder().spotlightApp(QString(61, 'x')));
        tool.genericName = QString(60, 'x');
        rig.platform.fakeLauncher.applications = { tool };
        QVERIFY(rig.agent.appActions().finder().spotlightApp(QString(60, 'x')));
    }

    void openingAnApplication_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("namedOpens");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("installed") << "vscode" << false << "opened, the front app is now Files"
                                   << QStringList { "app:Visual Studio Code" };
        QTest::newRow("the desktop's launcher knows it")
            << "gimp" << true << "opened, the front app is now Files" << QStringList { "named:gimp" };
        QTest::newRow("nobody knows it") << "gimp" << false << "I can't find an app called gimp"
                                         << QStringList { "named:gimp" };
        QTest::newRow("the browser: the default one, not the first found")
            << "web browser" << false << "opened, the front app is now Files" << QStringList { "app:Chromium" };
    }
    void openingAnApplication()
    {
        QFETCH(QString, name);
        QFETCH(bool, namedOpens);
        QFETCH(QString, result);
        QFETCH(QStringList, opened);
        EngineRig rig(nullptr, false);
        rig.platform.fakeLauncher.applications = fixtureApplications();
        rig.platform.fakeLauncher.browser
            = InstalledApplication { "Chromium", "/apps/chromium.desktop", "Web Browser", {}, "chromium" };
        rig.platform.fakeLauncher.opensNamed = namedOpens;
        const agent::HistoryEntry entry = performAppAction(rig, act("open_app", { { "name", name } }));
        QCOMPARE(entry.action, "open_app " + name);
        QCOMPARE(entry.result, result);
        QCOMPARE(rig.platform.fakeLauncher.opened, opened);
        QVERIFY(rig.clock.pauses().contains(1200));
    }

    void openingAWebAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("line");
        QTest::newRow("https") << "HTTPS://Example.com/a?b=1"
                               << "opened in the browser"
                               << "Opened example.com";
        QTest::newRow("http") << "http://example.org"
                              << "opened in the browser"
                              << "Opened example.org";
        QTest::newRow("no scheme") << "example.com/path"
                                   << "that is not a web address"
                                   << "";
        QTest::newRow("a file") << "file:///etc"
                                << "that is not a web address"
                                << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "that is not a web address"
                                    << "";
        QTest::newRow("empty") << ""
                               << "that is not a web address"
                               << "";
    }
    void openingAWebAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, result);
        QFETCH(QString, line);
        EngineRig rig(nullptr, false);
        const agent::HistoryEntry entry = performAppAction(rig, act("open_url", { { "url", url } }));
        QCOMPARE(entry.action, "open_url " + url);
        QCOMPARE(entry.result, result);
        if (line.isEmpty()) {
            QVERIFY(rig.platform.fakeLauncher.opened.isEmpty());
            return;
        }
        QCOMPARE(rig.presenter.steps().value(0), line);
        QVERIFY(rig.island.launchIsLink());
        QCOMPARE(rig.platform.fakeLauncher.opened.size(), 1);
    }

    // Nothing on this computer opened the address (no browser, xdg-open failed).
    void anAddressNothingOpensIsNotReportedOpen()
    {
        EngineRig rig(nullptr, false);
        rig.platform.fakeLauncher.opens = false;
        const agent::HistoryEntry entry
            = performAppAction(rig, act("open_url", { { "url", QStringLiteral("https://example.com") } }));
        QCOMPARE(entry.result, QStringLiteral("not opened: no app here would open it"));
        QVERIFY(!rig.island.launchIsLink());
    }

    void commandsThatAreRefusedWithoutAsking_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("result");
        const QString refused = QStringLiteral(
            "refused: a command must be one line and at most 1000 characters. Do it with simpler steps or another way");
        QTest::newRow("blank") << " \n\t" << false << "empty command";
        QTest::newRow("two lines") << "ls\nrm x" << false << refused;
        QTest::newRow("a carriage return") << "ls\rrm x" << false << refused;
        QTest::newRow("1001 characters") << QString(1001, 'a') << false << refused;
        QTest::newRow("from another device") << "ls" << true
                                             << "refused: commands in Terminal only run when someone at this Mac "
                                                "presses Run, and this task came from their other device. Do it "
                                                "another way (the apps, Finder, the menus)";
    }
    void commandsThatAreRefusedWithoutAsking()
    {
        QFETCH(QString, command);
        QFETCH(bool, remote);
        QFETCH(QString, result);
        EngineRig rig(nullptr, false);
        rig.stepClient.answer(QJsonArray { act("run_command", { { "command", command } }) });
        rig.agent.start("t1", nullptr, "tidy up", QString(), remote, [](const QJsonObject&) {});
        finish(rig);
        const agent::HistoryEntry entry = rig.stepClient.requests.value(1).history.value(0);
        QCOMPARE(entry.action, "run_command " + core::text::shorten(command, 120));
        QCOMPARE(entry.result, result);
        QVERIFY(!rig.dialogFactory.last());
    }

    void aCommandRunsOnlyAfterRun_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("allowed") << "echo hello; exit 3" << 0 << "exit 3. hello\n";
        QTest::newRow("no output") << "true" << 0 << "exit 0. no output";
        QTest::newRow("long output") << "head -c 5000 /dev/zero | tr '\\0' x" << 0
                                     << "exit 0. " + QString(4000, 'x') + "\n...(cut)";
        QTest::newRow("declined") << "echo hello" << 1 << "the person did not press Run on the Mac. Did not run it";
    }
    void aCommandRunsOnlyAfterRun()
    {
        QFETCH(QString, command);
        QFETCH(int, button);
        QFETCH(QString, result);
        EngineRig rig(nullptr, false);
        rig.stepClient.answer(
            QJsonArray { act("run_command", { { "command", command }, { "why", "to see the greeting" } }) });
        rig.startTask();
        rig.clock.advance(0.15);
        FakeModalDialog* dialog = rig.dialogFactory.last();
        QVERIFY(dialog);
        QCOMPARE(dialog->request.title, QStringLiteral("Run this in Terminal?"));
        QCOMPARE(dialog->request.info, QStringLiteral("to see the greeting"));
        QCOMPARE(dialog->request.command, std::optional<QString>(command));
        QCOMPARE(dialog->request.yes, QStringLiteral("Run"));
        QCOMPARE(dialog->request.no, QStringLiteral("Don't Run"));
        QCOMPARE(ofType(rig.webApp.sent, "ask").last().value("question").toString(),
            "Press Run on your computer to run: " + command);
        dialog->press(button);
        finish(rig);
        const agent::HistoryEntry entry = rig.stepClient.requests.value(1).history.value(0);
        QCOMPARE(entry.result, result);
    }

    void a1000CharacterCommandIsAsked()
    {
        EngineRig rig(nullptr, false);
        rig.stepClient.answer(QJsonArray { act("run_command", { { "command", QString(1000, 'a') } }) });
        rig.startTask();
        rig.clock.advance(0.15);
        QVERIFY(rig.dialogFactory.last());
    }

    void openingWithoutATask_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("instead");
        QTest::newRow("installed") << "files"
                                   << "Files" << false;
        QTest::newRow("chrome, not installed: the browser instead") << "Chrome"
                                                                    << "Firefox" << true;
        QTest::newRow("the browser") << "web browser"
                                     << "Firefox" << false;
        QTest::newRow("the browser, in capitals") << "Browser"
                                                  << "Firefox" << false;
        QTest::newRow("unknown") << "gimp"
                                 << "" << false;
    }
    void openingWithoutATask()
    {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        QFETCH(bool, instead);
        EngineRig rig;
        QList<InstalledApplication> installed = fixtureApplications();
        rig.platform.fakeLauncher.browser = installed.takeLast();
        // Another browser, found first by its kind, is not the default one.
        installed.prepend({ "Chromium", "/apps/chromium.desktop", "Web Browser", {}, "chromium" });
        rig.platform.fakeLauncher.applications = installed;
        const std::optional<agent::QuickOpened> result = QCoro::waitFor(rig.agent.appActions().quickOpen(name));
        QCOMPARE(result ? result->name : QString(), opened);
        QCOMPARE(result && result->instead, instead);
    }

    void nothingOpensWhileATaskRuns()
    {
        EngineRig rig;
        rig.platform.fakeLauncher.applications = fixtureApplications();
        rig.startTask();
        QVERIFY(rig.agent.running());
        QVERIFY(!QCoro::waitFor(rig.agent.appActions().quickOpen("Files")));
        QVERIFY(rig.platform.fakeLauncher.opened.isEmpty());
    }

    void systemControlsAsActions_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("status");
        QTest::newRow("mute") << act("system", { { "action", "mute" } }) << "system mute"
                              << "Muted."
                              << "Doing mute";
        QTest::newRow("volume with a value")
            << act("system", { { "action", "volume_set" }, { "value", 150.7 } }) << "system volume_set"
            << "Volume is at 100 percent."
            << "Doing volume set";
        QTest::newRow("unknown") << act("system", { { "action", "launch_rockets" } }) << "system launch_rockets"
                                 << "that control is not available"
                                 << "Doing launch rockets";
    }
    void systemControlsAsActions()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, done);
        QFETCH(QString, result);
        QFETCH(QString, status);
        EngineRig rig(nullptr, false);
        const agent::HistoryEntry entry = performAppAction(rig, action);
        QCOMPARE(entry.action, done);
        QCOMPARE(entry.result, result);
        const QList<QJsonObject> statuses = ofType(rig.webApp.sent, "status");
        const bool announced = std::any_of(statuses.begin(), statuses.end(), [&](const QJsonObject& m) {
            return m.value("verb").toString() + " " + m.value("object").toString() == status;
        });
        QVERIFY(announced);
    }

    void quickCommandsWithoutATask()
    {
        EngineRig rig;
        rig.platform.fakeLauncher.applications = fixtureApplications();
        app::HostQuickCommands commands(
            rig.agent, rig.systemControl, rig.platform.fakeLauncher, rig.platform.fakeWorkspace);
        QCOMPARE(QCoro::waitFor(commands.system("mute", std::nullopt, QString())), std::optional<QString>("Muted."));
        QCOMPARE(QCoro::waitFor(commands.system("open_folder", std::nullopt, QString())), std::nullopt);
        const std::optional<app::OpenedApp> opened = QCoro::waitFor(commands.openApp("files"));
        QVERIFY(opened);
        QCOMPARE(opened->name, QStringLiteral("Files"));
        QCOMPARE(commands.inventory().value("apps").toArray().size(), 4);
    }

    void theInventory()
    {
        platform::fake::FakeLauncher launcher;
        launcher.applications = { { "Notes", "", "", {}, "" }, { "Uninstall Helper", "", "", {}, "" },
            { "zebra", "", "", {}, "" }, { "Notes", "", "", {}, "" }, { ".Hidden", "", "", {}, "" },
            { "Élan", "", "", {}, "" }, { "App uninstaller", "", "", {}, "" } };
        launcher.browser = InstalledApplication { "Firefox", "", "", {}, "" };
        platform::fake::FakeWorkspace workspace;
        workspace.running = { { "Files", true }, { "Terminal", false }, { "Files", false } };
        const QJsonObject snapshot = app::inventorySnapshot(launcher, workspace);
        QCOMPARE(snapshot.keys(), QStringList({ "apps", "browser", "front", "macos", "running" }));
        QCOMPARE(snapshot.value("apps").toArray(), QJsonArray({ "Notes", "zebra", "Élan" }));
        QCOMPARE(snapshot.value("running").toArray(), QJsonArray({ "Files", "Terminal" }));
        QCOMPARE(snapshot.value("front").toString(), QStringLiteral("Files"));
        QCOMPARE(snapshot.value("browser").toString(), QStringLiteral("Firefox"));
        QVERIFY(QRegularExpression("^\\d+\\.\\d+$").match(snapshot.value("macos").toString()).hasMatch());

        launcher.browser.reset();
        workspace.frontName.clear();
        const QJsonObject bare = app::inventorySnapshot(launcher, workspace);
        QCOMPARE(bare.value("browser").toString(), QString());
        QCOMPARE(bare.value("front").toString(), QString());
    }

    void theInventoryIsCapped()
    {
        platform::fake::FakeLauncher launcher;
        for (int i = 0; i < 450; ++i)
            launcher.applications.append({ QStringLiteral("App %1").arg(i, 3, 10, QLatin1Char('0')), "", "", {}, "" });
        platform::fake::FakeWorkspace workspace;
        workspace.running.clear();
        for (int i = 0; i < 90; ++i)
            workspace.running.append({ QStringLiteral("Run %1").arg(i, 2, 10, QLatin1Char('0')), false });
        const QJsonObject snapshot = app::inventorySnapshot(launcher, workspace);
        QCOMPARE(snapshot.value("apps").toArray().size(), 400);
        QCOMPARE(snapshot.value("apps").toArray().last().toString(), QStringLiteral("App 399"));
        QCOMPARE(snapshot.value("running").toArray().size(), 80);
    }

    void execLines_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a file code is dropped") << "firefox %u" << QStringList { "firefox" };
        QTest::newRow("quoted program with spaces")
            << "\"/opt/My App/bin/app\" --new %F" << QStringList { "/opt/My App/bin/app", "--new" };
        QTest::newRow("icon") << "app %i" << QStringList { "app", "--icon", "app-icon" };
        QTest::newRow("name and path") << "app --name=%c --from=%k"
                                       << QStringList { "app", "--name=Tool", "--from=/apps/tool.desktop" };
        QTest::newRow("escapes in quotes")
            << "sh -c \"echo \\\"hi\\\" \\$HOME\"" << QStringList { "sh", "-c", "echo \"hi\" $HOME" };
        QTest::newRow("a percent sign") << "app 100%%" << QStringList { "app", "100%" };
        QTest::newRow("field codes in quotes stay") << "app \"%u\"" << QStringList { "app", "%u" };
        QTest::newRow("unclosed quote") << "app \"open" << QStringList {};
        QTest::newRow("nothing to run") << "%u" << QStringList {};
        QTest::newRow("empty program") << "\"\" x" << QStringList {};
    }
    void execLines()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        platform::linux_desktop::DesktopEntry entry;
        entry.name = QStringLiteral("Tool");
        entry.path = QStringLiteral("/apps/tool.desktop");
        entry.icon = QStringLiteral("app-icon");
        entry.exec = exec;
        QCOMPARE(platform::linux_desktop::execArguments(entry), arguments);
    }
};

VANTORO_TEST(AppActionsTest, QApplication)
#include "app_actions_test.moc"
