#include "platform/linux_desktop/XdgLauncher.h"

#include "platform/Shell.h"
#include "platform/linux_desktop/DefaultApplications.h"
#include "platform/linux_desktop/DesktopEntries.h"
#include "platform/linux_desktop/ExecLine.h"

#include <QFileInfo>
#include <QProcess>
#include <gio/gio.h>

#include <pwd.h>
#include <unistd.h>

namespace platform::linux_desktop {

namespace {

constexpr double kOpenNamedSeconds = 15;

InstalledApplication installedFrom(const DesktopEntry& entry)
{
    const QStringList arguments = execArguments(entry);
    const QString executable = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return { entry.name, entry.path, entry.genericName, entry.keywords, executable };
}

} // namespace

XdgLauncher::XdgLauncher(const InstalledEntries& installed)
    : installed_(installed)
{
}

QList<InstalledApplication> XdgLauncher::installed() const
{
    QList<InstalledApplication> result;
    for (const DesktopEntry& entry : installed_.entries())
        result.append(installedFrom(entry));
    return result;
}

QCoro::Task<bool> XdgLauncher::open(InstalledApplication application)
{
    const QString id = QFileInfo(application.location).fileName();
    const std::optional<DesktopEntry> entry = readDesktopEntry(application.location, id);
    if (!entry)
        co_return false;
    QStringList arguments = execArguments(*entry);
    if (arguments.isEmpty())
        co_return false;
    const QString program = arguments.takeFirst();
    // Detached: the application outlives us and is nobody's child to reap.
    co_return QProcess::startDetached(program, arguments);
}

QCoro::Task<bool> XdgLauncher::openNamed(QString name)
{
    const QStringList arguments { name };
    const ShellResult ran = co_await Shell::run(QStringLiteral("gtk-launch"), arguments, kOpenNamedSeconds);
    co_return ran.status == 0 && !ran.timedOut;
}

QCoro::Task<bool> XdgLauncher::openAddress(QUrl address)
{
    // The handler's own answer: Qt starts xdg-open and calls that success
    // whether or not anything then opens the address.
    const QByteArray uri = address.toEncoded();
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri(uri.constData(), nullptr, &error);
    if (error)
        g_error_free(error);
    co_return opened;
}

std::optional<InstalledApplication> XdgLauncher::defaultBrowser() const
{
    // Read from the mimeapps.list files themselves: asking xdg-settings means a
    // process and a wait on the main thread.
    const QList<DesktopEntry> entries = installed_.entries();
    for (const QString& scheme :
        { QStringLiteral("x-scheme-handler/https"), QStringLiteral("x-scheme-handler/http") }) {
        for (const QString& id : defaultApplicationIds(scheme)) {
            for (const DesktopEntry& entry : entries) {
                if (entry.id == id)
                    return installedFrom(entry);
            }
        }
    }
    return std::nullopt;
}

QString XdgLauncher::loginShell() const
{
    const passwd* account = getpwuid(getuid());
    if (account && account->pw_shell && *account->pw_shell)
        return QString::fromLocal8Bit(account->pw_shell);
    return QStringLiteral("/bin/sh");
}

} // namespace platform::linux_desktop
