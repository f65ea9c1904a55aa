#include "app/Backends.h"

#include "platform/fake/FakePlatform.h"
#include "platform/linux/LibsecretStore.h"
#include "platform/linux/LoopbackPeers.h"
#include "platform/linux/MachineName.h"
#include "platform/linux/SystemLog.h"
#include "platform/linux/XdgAutostart.h"
#include "platform/x11/X11Platform.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace app {

std::unique_ptr<platform::Platform> createPlatform(const QString& name)
{
    if (name == QLatin1String("fake"))
        return std::make_unique<platform::fake::FakePlatform>();
    if (name == QLatin1String("native"))
        return platform::x11::X11Platform::open();
    return nullptr;
}

std::unique_ptr<platform::SecretStore> createSecretStore()
{
    return std::make_unique<platform::linux_desktop::LibsecretStore>();
}

bool loopbackPeerIsThisUser(quint16 ourPort, quint16 peerPort)
{
    return platform::linux_desktop::loopbackPeerIsThisUser(ourPort, peerPort);
}

std::unique_ptr<platform::LoginItem> createLoginItem()
{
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
