#pragma once

#include "platform/LoginItem.h"
#include "platform/Platform.h"
#include "platform/SecretStore.h"

#include <QAbstractSocket>

#include <memory>

// Which backend serves each interface: the shell wires them, by OS at compile
// time (the file that implements these) and by name at run time.
namespace app {

// The desktop backend by name ("fake" or "native"); nothing when this build has
// none by that name or it cannot reach its desktop (no X display).
std::unique_ptr<platform::Platform> createPlatform(const QString& name);

// This operating system's secret store.
std::unique_ptr<platform::SecretStore> createSecretStore();

// The accepted loopback connection comes from a process of the person running
// the host, not another user of this machine.
bool loopbackPeerIsThisUser(const QAbstractSocket& connection);

// Starting this program when the person logs in.
std::unique_ptr<platform::LoginItem> createLoginItem();

// The name the person gave this computer, for their other devices.
QString computerName();

// Sends the host's log lines to the system log as well as to standard error.
void installSystemLog();

} // namespace app
