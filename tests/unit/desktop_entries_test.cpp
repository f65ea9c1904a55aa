/*
 * Checks how desktop entry files are found, parsed and matched to windows, and how the default
 * application for a type is picked from mimeapps.list files. The tests write small files into a
 * temporary folder and either pass the paths in directly or point the XDG environment variables
 * there. Those variables belong to the whole process, so each change goes through Variable, which
 * undoes it when the test function returns. The window matching needs no files and works on
 * entries built in memory.
 */
#include "FixtureFiles.h"
#include "TestRegistry.h"
#include "platform/linux_desktop/DefaultApplications.h"
#include "platform/linux_desktop/DesktopEntries.h"

#include <QTemporaryDir>
#include <QtTest>

using platform::linux_desktop::DesktopEntry;

namespace {

// The smallest entry that counts as a shown application. The extra text is appended inside the
// same [Desktop Entry] group, so a line such as "Hidden=true" applies to the entry itself.
QByteArray application(const QByteArray& name, const QByteArray& more = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name.toLower() + "\n" + more;
}

// Joins id and name, as in "editor.desktop=My Editor", so one comparison shows which entries were
// found, in what order, and which folder's copy won.
QStringList names(const QList<DesktopEntry>& entries)
{
    QStringList names;
    for (const DesktopEntry& entry : entries)
        names.append(entry.id + '=' + entry.name);
    return names;
}

DesktopEntry namedEntry(const QString& id, const QString& startupWmClass = {})
{
    DesktopEntry entry;
    entry.id = id;
    entry.name = id;
    entry.startupWmClass = startupWmClass;
    return entry;
}

// Restores an environment variable when the test ends.
struct Variable {
    // The initialisers save the old state before the body changes it. A null value, as from
    // QByteArray(), removes the variable, which is how the tests reach the defaults.
    Variable(const char* name, const QByteArray& value)
        : name(name)
        , before(qgetenv(name))
        , wasSet(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Variable()
    {
        if (wasSet)
            qputenv(name, before);
        else
            qunsetenv(name);
    }
    // Only the pointer is kept, so the name must outlive this object. The tests pass string
    // literals.
    const char* name;
    QByteArray before;
    // qgetenv() alone can't clearly tell an unset variable from an empty one; this flag decides
    // between restoring and removing.
    bool wasSet;
};

} // namespace

class DesktopEntriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheUntranslatedFields()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("editor.desktop");
        // The translated name comes first and the action group has a Name and an Exec of its own,
        // so a reader that ignores the language suffix or the group would pick up the wrong
        // values. "Name = Text Editor" also has spaces around the equals sign, which are not part
        // of the value.
        writeFile(path,
            "# A comment\n"
            "[Desktop Entry]\n"
            "Version=1.0\n"
            "Type=Application\n"
            "Name[de]=Bearbeiter\n"
            "Name = Text Editor\n"
            "GenericName=Editor\\sof\\ttext\n"
            "Keywords=text;plain\\;simple;;notes;\n"
            "Exec=/usr/bin/editor %U\n"
            "StartupWMClass=Editor-main\n"
            "\n"
            "[Desktop Action new]\n"
            "Name=New Window\n"
            "Exec=/usr/bin/editor --new\n");
        const std::optional<DesktopEntry> read = platform::linux_desktop::readDesktopEntry(path, "editor.desktop");
        QVERIFY(read);
        QCOMPARE(read->id, QStringLiteral("editor.desktop"));
        QCOMPARE(read->path, path);
        QCOMPARE(read->name, QStringLiteral("Text Editor"));
        // In the file "\s" stands for a space and "\t" for a tab.
        QCOMPARE(read->genericName, QStringLiteral("Editor of\ttext"));
        // The list is split at semicolons, except where a backslash precedes one: "plain\;simple"
        // stays a single keyword. The empty item between ";;" and the one after the last semicolon
        // are dropped.
        QCOMPARE(read->keywords, QStringList({ "text", "plain;simple", "notes" }));
        // Field codes such as %U are kept, so whoever runs the command has to deal with them.
        QCOMPARE(read->exec, QStringLiteral("/usr/bin/editor %U"));
        QCOMPARE(read->startupWmClass, QStringLiteral("Editor-main"));
    }

    // Every row must give no entry at all.
    void onlyShownApplicationsCount_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("a link") << QByteArray("[Desktop Entry]\nType=Link\nName=Site\nURL=http://example.org\n");
        QTest::newRow("hidden") << application("Gone", "Hidden=true\n");
        QTest::newRow("not for menus") << application("Helper", "NoDisplay=true\n");
        QTest::newRow("no name") << QByteArray("[Desktop Entry]\nType=Application\nExec=x\n");
        // A translated name does not stand in for a missing plain one.
        QTest::newRow("only a translated name") << QByteArray("[Desktop Entry]\nType=Application\nName[fr]=X\n");
        QTest::newRow("no main group") << QByteArray("[Desktop Action x]\nType=Application\nName=X\n");
        // The Type belongs to [Other], so the main group has none and the entry doesn't count.
        QTest::newRow("keys of another group") << QByteArray("[Desktop Entry]\nName=X\n[Other]\nType=Application\n");
    }
    void onlyShownApplicationsCount()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        writeFile(dir.filePath("x.desktop"), content);
        QVERIFY(!platform::linux_desktop::readDesktopEntry(dir.filePath("x.desktop"), "x.desktop"));
    }

    void aMissingFileIsNoEntry()
    {
        QVERIFY(!platform::linux_desktop::readDesktopEntry("/nonexistent/x.desktop", "x.desktop"));
    }

    void foldersComeFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QByteArray>("dataDirs");
        QTest::addColumn<QStringList>("folders");
        const QString home = QDir::homePath();
        // The data home comes before the data folders, and the slash after "/b/" is not doubled.
        QTest::newRow("both set") << QByteArray("/h/share") << QByteArray("/a:/b/")
                                  << QStringList { "/h/share/applications", "/a/applications", "/b/applications" };
        QTest::newRow("defaults") << QByteArray() << QByteArray()
                                  << QStringList { home + "/.local/share/applications", "/usr/local/share/applications",
                                         "/usr/share/applications" };
        // A relative data home falls back to the default under the home folder. In the list only
        // "rel" is dropped: since "/a" remains, the default folders are not added.
        QTest::newRow("relative folders are ignored") << QByteArray(
            "share") << QByteArray("rel:/a") << QStringList { home + "/.local/share/applications", "/a/applications" };
        // "/a" appears in both variables and is kept once, at its first and more important place.
        QTest::newRow("a folder once") << QByteArray("/a") << QByteArray("/a:/b")
                                       << QStringList { "/a/applications", "/b/applications" };
    }
    void foldersComeFromTheEnvironment()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, dataDirs);
        QFETCH(QStringList, folders);
        // These need names: a temporary would restore the variable at the end of its own line,
        // before the folders are read.
        const Variable home("XDG_DATA_HOME", dataHome);
        const Variable dirs("XDG_DATA_DIRS", dataDirs);
        QCOMPARE(platform::linux_desktop::applicationFolders(), folders);
    }

    void anEarlierFolderHidesTheSameId()
    {
        QTemporaryDir dir;
        const QString mine = dir.filePath("home/applications");
        const QString system = dir.filePath("usr/applications");
        writeFile(mine + "/editor.desktop", application("My Editor"));
        // A hidden entry is not listed itself, but it still claims its id. The visible
        // mail.desktop in the system folder must therefore not appear either, which is how a user
        // removes a system application.
        writeFile(mine + "/mail.desktop", application("Mail", "Hidden=true\n"));
        writeFile(mine + "/notes.txt", application("Not An Entry"));
        writeFile(system + "/editor.desktop", application("Editor"));
        writeFile(system + "/mail.desktop", application("Mail"));
        writeFile(system + "/viewer.desktop", application("Viewer"));
        // The path below the applications folder becomes part of the id, with a dash for the
        // slash: "kde/settings.desktop" turns into "kde-settings.desktop".
        writeFile(system + "/kde/settings.desktop", application("Settings"));
        writeFile(system + "/kde/broken.desktop", "not a desktop file");

        const QList<DesktopEntry> entries = platform::linux_desktop::installedApplications({ mine, system });
        QCOMPARE(names(entries),
            QStringList({ "editor.desktop=My Editor", "kde-settings.desktop=Settings", "viewer.desktop=Viewer" }));
        // The index relies on the order checked just above. The path keeps the real subfolder even
        // though the id does not.
        QCOMPARE(entries[1].path, system + "/kde/settings.desktop");
    }

    void theDefaultBrowserComesFromTheMostImportantList()
    {
        QTemporaryDir dir;
        // All four folders point into the temporary one, so the lists of the machine running the
        // test have no influence.
        const Variable config("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        const Variable configDirs("XDG_CONFIG_DIRS", dir.filePath("etc").toUtf8());
        const Variable data("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        const Variable dataDirs("XDG_DATA_DIRS", dir.filePath("usr").toUtf8());
        // The names are separated by colons, and the lowercase form of one gives the file name:
        // "GNOME" leads to gnome-mimeapps.list.
        const Variable desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        writeFile(dir.filePath("usr/applications/mimeapps.list"),
            "[Default Applications]\nx-scheme-handler/https=system-browser.desktop\n");
        // An added association only says that an application can open the type. It is not a
        // default, so added.desktop must be absent from the result.
        writeFile(dir.filePath("etc/mimeapps.list"),
            "[Added Associations]\nx-scheme-handler/https=added.desktop\n"
            "[Default Applications]\nx-scheme-handler/https=vendor.desktop;system-browser.desktop;\n");
        writeFile(dir.filePath("config/gnome-mimeapps.list"),
            "[Default Applications]\nx-scheme-handler/http=old.desktop\nx-scheme-handler/https = mine.desktop\n");
        // The lists are joined from the user's folder down to the system's: mine.desktop, then the
        // two from etc. The list in usr repeats system-browser.desktop, which is kept only once.
        // None of these entries exist as files, so the ids come back without a check that they are
        // installed.
        QCOMPARE(platform::linux_desktop::defaultApplicationIds("x-scheme-handler/https"),
            QStringList({ "mine.desktop", "vendor.desktop", "system-browser.desktop" }));
        QCOMPARE(
            platform::linux_desktop::defaultApplicationIds("x-scheme-handler/http"), QStringList { "old.desktop" });
        QVERIFY(platform::linux_desktop::defaultApplicationIds("text/plain").isEmpty());
    }

    void windowsFindTheirApplication_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("id");
        QTest::newRow("StartupWMClass is the class") << "navigator"
                                                     << "Browser"
                                                     << "web.desktop";
        // The id term.desktop would fit too, but terminal.desktop has "term" as its
        // StartupWMClass, and that goes first.
        QTest::newRow("StartupWMClass is the instance") << "term"
                                                        << "Terminal-app"
                                                        << "terminal.desktop";
        // Ids are compared without regard to case, so "Gimp" finds gimp.desktop.
        QTest::newRow("the class names the entry") << "x"
                                                   << "Gimp"
                                                   << "gimp.desktop";
        QTest::newRow("the instance names the entry") << "gimp"
                                                      << "Graphics"
                                                      << "gimp.desktop";
        // "Term" is exactly the StartupWMClass of other.desktop. Ignoring case would also allow
        // terminal.desktop, and the id alone would give term.desktop.
        QTest::newRow("StartupWMClass before the id") << "y"
                                                      << "Term"
                                                      << "other.desktop";
        // "browser" differs from "Browser" in case, and no entry has the id browser.desktop, so
        // nothing is found.
        QTest::newRow("StartupWMClass is matched exactly") << "z"
                                                           << "browser"
                                                           << "";
        QTest::newRow("no match") << "unknown"
                                  << "Unknown"
                                  << "";
        QTest::newRow("no class at all") << ""
                                         << ""
                                         << "";
    }
    void windowsFindTheirApplication()
    {
        QFETCH(QString, instance);
        QFETCH(QString, windowClass);
        QFETCH(QString, id);
        const QList<DesktopEntry> entries = { namedEntry("gimp.desktop"), namedEntry("web.desktop", "Browser"),
            namedEntry("terminal.desktop", "term"), namedEntry("term.desktop"), namedEntry("other.desktop", "Term") };
        const std::optional<DesktopEntry> found
            = platform::linux_desktop::entryForWindowClass(entries, instance, windowClass);
        // No match becomes an empty string, so one comparison covers both outcomes.
        QCOMPARE(found ? found->id : QString(), id);
    }
};

// Nothing here uses widgets, so a QCoreApplication is enough and no display is needed.
VANTORO_TEST(DesktopEntriesTest, QCoreApplication)
#include "desktop_entries_test.moc"
