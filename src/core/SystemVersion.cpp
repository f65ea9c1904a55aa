/*
 * Keeps the first two parts of the product version; a missing part reads as 0, so "12" becomes
 * "12.0".
 */
#include "core/SystemVersion.h"

#include <QSysInfo>
#include <QVersionNumber>

namespace core {

QString systemVersion()
{
    const QVersionNumber version = QVersionNumber::fromString(QSysInfo::productVersion());
    return QStringLiteral("%1.%2").arg(version.majorVersion()).arg(version.minorVersion());
}

} // namespace core
