/*
 * Fulfils the host's backend functions on Linux by making or calling the matching desktop parts,
 * so that callers see only the common interfaces.
 */
#include "app/Backends.h"

#include "platform/fake/FakePlatform.h"
#include "platform/gnome/GnomePlatform.h"
#include "platform/linux_desktop/LibsecretStore.h"
#include "platform/linux_desktop/LoopbackPeers.h"
#include "platform/linux_desktop/MachineName.h"
#include "platform/linux_desktop/SystemLog.h"
#include "platform/linux_desktop/XdgAutostart.h"
#include "platform/x11/X11Platform.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace app {

// Gives null for a name other than `fake` and `native`. For `native`, a null from GNOME's `open()`
// means trying X11, whose result goes to the caller as it comes.
std::unique_ptr<platform::Platform> createPlatform(const QString& name)
{
    if (name == QLatin1String("fake"))
        return std::make_unique<platform::fake::FakePlatform>();
    if (name != QLatin1String("native"))
        return nullptr;
    // Inside GNOME on Wayland an X server (Xwayland) shows and drives only X
    // clients, so GNOME's own interfaces come first there.
    if (std::unique_ptr<platform::Platform> gnome = platform::gnome::GnomePlatform::open())
        return gnome;
    return platform::x11::X11Platform::open();
}

std::unique_ptr<platform::SecretStore> createSecretStore()
{
    return std::make_unique<platform::linux_desktop::LibsecretStore>();
}

bool loopbackPeerIsThisUser(const QAbstractSocket& connection)
{
    // Both ends' addresses and ports are passed because only together do they single out one TCP
    // connection.
    return platform::linux_desktop::loopbackPeerIsThisUser(platform::linux_desktop::TcpConnection {
        connection.localAddress(), connection.localPort(), connection.peerAddress(), connection.peerPort() });
}

std::unique_ptr<platform::LoginItem> createLoginItem()
{
    // The first path is the configuration folder shared by all programs, not one of this
    // application's own. The second is the executable running now, and Qt knows it only once the
    // application object exists.
    return std::make_unique<platform::linux_desktop::XdgAutostart>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QCoreApplication::applicationFilePath());
}

QString computerName()
{
    return platform::linux_desktop::machineName();
}

void installSystemLog()
{
    platform::linux_desktop::installSystemLog();
}

} // namespace app
