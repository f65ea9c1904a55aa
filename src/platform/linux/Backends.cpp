#include "platform/Backends.h"

#include "core/Log.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/LibsecretStore.h"
#include "platform/linux/LoopbackPeers.h"
#include "platform/linux/MachineName.h"
#include "platform/linux/XdgAutostart.h"
#include "platform/x11/X11Platform.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <syslog.h>

namespace platform {

std::unique_ptr<Platform> createPlatform(const QString& name)
{
    if (name == QLatin1String("fake"))
        return std::make_unique<fake::FakePlatform>();
    if (name == QLatin1String("native"))
        return x11::X11Platform::open();
    return nullptr;
}

std::unique_ptr<SecretStore> createSecretStore()
{
    return std::make_unique<linux_desktop::LibsecretStore>();
}

bool loopbackPeerIsThisUser(quint16 ourPort, quint16 peerPort)
{
    return linux_desktop::loopbackPeerIsThisUser(ourPort, peerPort);
}

std::unique_ptr<LoginItem> createLoginItem()
{
    return std::make_unique<linux_desktop::XdgAutostart>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QCoreApplication::applicationFilePath());
}

QString computerName()
{
    return linux_desktop::machineName();
}

void installSystemLog()
{
    openlog("vantoro", LOG_PID, LOG_USER);
    core::setSystemLog([](const QString& line) { syslog(LOG_WARNING, "%s", line.toUtf8().constData()); });
}

} // namespace platform
