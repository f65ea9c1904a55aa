#pragma once

#include "platform/SystemBackend.h"

#include <QList>
#include <QString>

#include <optional>

namespace sys {

// The application a person means by `name` (lower case): the first whose name
// is exactly that, else the first whose last words are. Applications running
// in process `ownPid` are never meant.
std::optional<platform::SystemApplication> quitTarget(
    const QList<platform::SystemApplication>& running, const QString& name, qint64 ownPid);

} // namespace sys
