/*
 * Checks how installed applications are found, launched and recognised again by their windows, on
 * a private X server managed by openbox. The first test writes desktop entries and icons to a
 * temporary folder, points the XDG variables there, then follows one entry from the launcher's
 * list to its window, the workspace's front application and the inventory snapshot. The second
 * starts a window directly and listens for the workspace's signal. Launcher and workspace share
 * one InstalledEntries, which has to be created after the environment is set.
 */
#include "TestWindows.h"
#include "XvfbServer.h"

#include "FixtureFiles.h"
#include "TestRegistry.h"
#include "app/Inventory.h"
#include "platform/linux_desktop/XdgLauncher.h"
#include "platform/x11/WindowProperties.h"
#include "platform/x11/X11Workspace.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

using platform::x11::XcbConnection;

namespace {

// The titles of the mapped top-level windows and of clients inside window-manager frames.
QStringList windowTitles(XcbConnection& x)
{
    // Looks two levels deep: a window manager that reparents moves a client from the root into its
    // frame, so the title sits on a grandchild of the root. Anything nested deeper is not seen.
    QStringList titles;
    const platform::x11::Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr));
    if (!tree)
        return titles;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        titles.append(platform::x11::windowTitle(x, children[i]));
        const platform::x11::Reply<xcb_query_tree_reply_t> inner(
            xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), children[i]), nullptr));
        // A window may be destroyed between the listing and this query; the others are still worth
        // reading.
        if (!inner)
            continue;
        const xcb_window_t* grandchildren = xcb_query_tree_children(inner.get());
        for (int j = 0; j < xcb_query_tree_children_length(inner.get()); ++j)
            titles.append(platform::x11::windowTitle(x, grandchildren[j]));
    }
    return titles;
}

// A private X server with openbox managing its windows.
struct ManagedDesktop {
    // A chain of steps in which each runs only if the one before succeeded, ending in a connection
    // that is null after any failure. The order of the members is the order of the start, and the
    // server is destroyed last.
    XvfbServer server;
    bool managed = server.running() && server.startClient(QStringLiteral("openbox"), {});
    TestWindows windows;
    // Windows must not be opened before openbox is up: one that maps during its start may never be
    // given the focus, and the front application depends on that.
    bool settled = managed && windows.waitForWindowManager();
    std::unique_ptr<XcbConnection> x = settled ? XcbConnection::open() : nullptr;
    bool ready() const { return x != nullptr; }
};

} // namespace

// Installed applications as the XDG desktop entries of a fixture folder,
// launched for real on a private X server with a window manager.
class LauncherX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEntryIsLaunchedAndNamesItsWindows()
    {
        // The window manager reads its own settings from the real XDG folders.
        ManagedDesktop desktop;
        QVERIFY(desktop.ready());
        XcbConnection& x = *desktop.x;

        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath("applications"));
        const QByteArray program = QByteArray(VANTORO_TEST_WINDOW);
        // The quotes keep a program path with spaces in one piece, and %U stands for URLs, of
        // which a plain launch has none. StartupWMClass is what links the window back to this
        // entry, and the MimeType line claims the greet: scheme.
        writeFile(data.filePath("applications/org.example.Greeter.desktop"),
            "[Desktop Entry]\nType=Application\nName=Greeter\nGenericName=Greeting Tool\n"
            "Exec=\""
                + program
                + "\" --title \"Greeting Window\" %U\nStartupWMClass=vantoro-test-window\n"
                  "MimeType=x-scheme-handler/greet;\nIcon=org.example.Greeter\n");
        writeFile(data.filePath("applications/uninstall-greeter.desktop"),
            "[Desktop Entry]\nType=Application\nName=Uninstall Greeter\nExec=true\nIcon="
                + data.filePath("uninstall.png").toUtf8() + "\n");
        // Icons by theme name and by path, each in its own colour.
        QVERIFY(QDir(data.path()).mkpath("icons/hicolor/48x48/apps"));
        // A theme folder needs this index to be usable: icons are looked up in the directories it
        // lists.
        writeFile(data.filePath("icons/hicolor/index.theme"),
            "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\nType=Fixed\n");
        // A single flat colour per icon, so one pixel tells which file was loaded.
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(data.filePath("icons/hicolor/48x48/apps/org.example.Greeter.png")));
        icon.fill(Qt::blue);
        QVERIFY(icon.save(data.filePath("uninstall.png")));
        writeFile(data.filePath("applications/hidden.desktop"),
            "[Desktop Entry]\nType=Application\nName=Hidden Tool\nExec=true\nNoDisplay=true\n");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
        // A guard, because a failing QVERIFY returns from the test at once and the variables would
        // otherwise leak into later tests.
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_DATA_HOME", dataHome);
            qputenv("XDG_DATA_DIRS", dataDirs);
            qputenv("QT_QPA_PLATFORM", qpa);
        });
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // A folder that does not exist, so the applications installed on the machine cannot enter
        // the list and the counts below hold everywhere.
        qputenv("XDG_DATA_DIRS", data.filePath("none").toUtf8());
        // What the launcher starts inherits this: a window on the test's X server.
        qputenv("QT_QPA_PLATFORM", "xcb");

        const platform::linux_desktop::InstalledEntries entries;
        platform::linux_desktop::XdgLauncher launcher(entries);
        platform::x11::X11Workspace workspace(x, entries);

        const QList<platform::InstalledApplication> installed = launcher.installed();
        // Three entries were written; the one with NoDisplay=true is left out.
        QCOMPARE(installed.size(), 2);
        QCOMPARE(installed[0].name, QStringLiteral("Greeter"));
        QCOMPARE(installed[0].genericName, QStringLiteral("Greeting Tool"));
        // The bare program name, without the folder, quotes and arguments that Exec carries.
        QCOMPARE(installed[0].executable, QStringLiteral("vantoro-test-window"));
        QCOMPARE(workspace.applicationsOpening(QUrl("greet://hello")), QStringList { "org.example.Greeter" });

        // The desktop's icon theme; Qt reads the XDG folders once, at start, and
        // the offscreen platform names no theme.
        const QStringList themePaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        // Search paths and theme name are global to the process, so they are put back on an early
        // return as well.
        const auto restoreThemes = qScopeGuard([&] {
            QIcon::setThemeSearchPaths(themePaths);
            QIcon::setThemeName(themeName);
        });
        QIcon::setThemeSearchPaths({ data.filePath("icons") });
        QIcon::setThemeName(QStringLiteral("hicolor"));
        // A missing icon gives an invalid colour, which equals neither red nor blue, instead of
        // reading a pixel of an empty image.
        const auto iconColour = [&](const QString& entry) {
            const QImage image = workspace.iconForFile(entry);
            return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
        };
        // Red can only come from the lookup by theme name, blue only from the absolute path in the
        // second entry.
        QCOMPARE(iconColour(installed[0].location), QColor(Qt::red));
        QCOMPARE(iconColour(data.filePath("applications/uninstall-greeter.desktop")), QColor(Qt::blue));

        QVERIFY(QCoro::waitFor(launcher.open(installed[0])));
        // A successful launch does not mean that the window is already mapped, so the title is
        // polled for.
        QTRY_VERIFY_WITH_TIMEOUT(windowTitles(x).contains(QStringLiteral("Greeting Window")), 10000);
        // The focus is given after the window is mapped, hence a second wait. Once the name is
        // right, the checks that follow can compare directly.
        QTRY_COMPARE_WITH_TIMEOUT(workspace.frontApplicationName(), QStringLiteral("Greeter"), 5000);
        QCOMPARE(workspace.frontApplicationId(), QStringLiteral("org.example.Greeter"));
        QCOMPARE(workspace.runningApplications(), QList<platform::RunningApplication>({ { "Greeter", true } }));

        const QJsonObject inventory = app::inventorySnapshot(launcher, workspace);
        // The uninstaller is among the installed entries but not in the snapshot, which names just
        // Greeter.
        QCOMPARE(inventory.value("apps").toArray(), QJsonArray { "Greeter" });
        QCOMPARE(inventory.value("running").toArray(), QJsonArray { "Greeter" });
        QCOMPARE(inventory.value("front").toString(), QStringLiteral("Greeter"));

        // A name that matches no entry ends in false.
        QVERIFY(!QCoro::waitFor(launcher.openNamed(QStringLiteral("no-such-application"))));
    }

    void theFrontApplicationIsAnnounced()
    {
        ManagedDesktop desktop;
        QVERIFY(desktop.ready());
        // No fixture folder here: the entries are those of the surrounding environment, so the
        // test compares the announced id with the workspace's own answer and not with a fixed
        // name.
        const platform::linux_desktop::InstalledEntries entries;
        platform::x11::X11Workspace workspace(*desktop.x, entries);
        QStringList announced;
        // Connected before the program starts, so that its first announcement cannot be missed.
        QObject::connect(&workspace, &platform::Workspace::frontApplicationChanged,
            [&](const QString& id) { announced.append(id); });
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the child alone; the test process keeps its own platform plugin.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(VANTORO_TEST_WINDOW), {});
        QTRY_VERIFY_WITH_TIMEOUT(!announced.isEmpty(), 10000);
        // The last announcement counts, since the front application may change more than once
        // while the window opens.
        QCOMPARE(announced.last(), workspace.frontApplicationId());
        app.kill();
        // Waits for the killed process to end, so that QProcess is not destroyed with its child
        // still running.
        app.waitForFinished();
    }
};

// A QApplication, because the icon theme and the images made from it need Qt's GUI side.
VANTORO_TEST(LauncherX11Test, QApplication)
#include "launcher_x11_test.moc"
