#pragma once

#include <QString>

namespace platform::linux_desktop {

// The name the person gave this computer: PRETTY_HOSTNAME of machine-info
// (what systemd-hostnamed and the desktop's settings write), else the host
// name. Empty when neither is set.
QString machineName(
    const QString& machineInfoPath = QStringLiteral("/etc/machine-info"), const QString& hostName = QString());

// The PRETTY_HOSTNAME value of a machine-info text (shell-style assignments).
QString prettyHostNameIn(const QByteArray& machineInfo);

} // namespace platform::linux_desktop
