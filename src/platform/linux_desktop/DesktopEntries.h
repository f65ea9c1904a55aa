#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::linux_desktop {

// An application's desktop entry (freedesktop.org Desktop Entry files), with
// the untranslated texts: the host reports and matches names the same way
// whatever the person's language.
struct DesktopEntry {
    QString id; // e.g. "org.example.Editor.desktop"; subfolders joined with '-'
    QString path;
    QString name;
    QString genericName;
    QStringList keywords;
    QString exec; // as written, field codes included
    QString startupWmClass;
    QStringList mimeTypes;
    QString icon;
};

// Where applications are installed, most important first: $XDG_DATA_HOME
// (default ~/.local/share), then each of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share), each with "/applications".
QStringList applicationFolders();

// One file read as an application: nothing unless it is a valid entry of
// Type=Application that is neither Hidden nor NoDisplay.
std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& id);

// The applications of the folders, in the folders' order. A file hides every
// file with the same id in later folders, also when it is hidden itself: that
// is how a person removes a system application from their own menu.
QList<DesktopEntry> installedApplications(const QStringList& folders = applicationFolders());

// The application a window belongs to, from its WM_CLASS instance and class
// names: the entry whose StartupWMClass is the class or the instance, else the
// one whose id (without ".desktop") is, ignoring case.
std::optional<DesktopEntry> entryForWindowClass(
    const QList<DesktopEntry>& entries, const QString& instance, const QString& windowClass);

} // namespace platform::linux_desktop
