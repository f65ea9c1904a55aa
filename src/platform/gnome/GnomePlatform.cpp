/*
 * Decides whether this is a GNOME Wayland session that offers Mutter's interfaces and, if so,
 * builds the object that owns the GNOME parts and hands them references to one another. The system
 * backend gets callbacks into the screen and the workspace from systemSetup.
 */
#include "platform/gnome/GnomePlatform.h"

#include "platform/linux_desktop/PermissionAnswers.h"

#include <QDBusConnectionInterface>

namespace platform::gnome {

namespace {

bool offered(const char* service)
{
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // A failed query yields false, so it counts as not offered.
    return bus && bus->isServiceRegistered(QString::fromLatin1(service)).value();
}

linux_desktop::LinuxSystemSetup systemSetup(GnomeScreen& screen, GnomeWorkspace& workspace)
{
    linux_desktop::LinuxSystemSetup setup;
    // The lambda is itself a coroutine and its capture lives in the closure, so grabScreen must be
    // kept until the picture has arrived.
    setup.grabScreen = [&screen]() -> QCoro::Task<QImage> {
        const QList<DisplayInfo> displays = screen.displays();
        if (displays.isEmpty())
            co_return QImage();
        const DisplayInfo display = displays.first();
        const QSize full = display.bounds.size().toSize();
        const std::optional<QImage> picture = co_await screen.grab(display, full, {});
        co_return picture.value_or(QImage());
    };
    setup.applications = [&workspace] {
        QList<SystemApplication> applications;
        for (const ShellApplication& application : workspace.applications())
            applications.append({ application.name, application.pids });
        return applications;
    };
    setup.quit = [&workspace](const SystemApplication& application) {
        // Matched by name, the identity passed in here; of two with the same name the first listed
        // is asked.
        for (const ShellApplication& running : workspace.applications()) {
            if (running.name == application.name)
                return workspace.askToQuit(running.id);
        }
        return false;
    };
    return setup;
}

} // namespace

std::unique_ptr<GnomePlatform> GnomePlatform::open()
{
    // The variable is a list parted by colons: "ubuntu:GNOME" passes because one whole entry
    // matches.
    if (!linux_desktop::SessionKind::fromEnvironment().wayland()
        || !qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':')).contains(QLatin1String("GNOME"))
        || !offered("org.gnome.Mutter.RemoteDesktop") || !offered("org.gnome.Mutter.ScreenCast"))
        return nullptr;
    auto platform = std::unique_ptr<GnomePlatform>(new GnomePlatform());
    platform->overlays_.readMonitorNow();
    return platform;
}

// Members are built in the order the class declares them, not the order here, so each part must be
// declared after those its constructor uses.
GnomePlatform::GnomePlatform()
    : session_(clock_)
    , screen_(clock_, session_, overlays_)
    , capture_(screen_)
    , permissions_(session_)
    , workspace_(installed_)
    , poster_(session_, focus_)
    , accessibility_(windows_)
    , launcher_(installed_)
    , system_(systemSetup(screen_, workspace_))
{
}

} // namespace platform::gnome
