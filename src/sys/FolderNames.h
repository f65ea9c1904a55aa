#pragma once

#include "platform/SystemBackend.h"

#include <QString>

#include <optional>

namespace sys {

// The standard folder a person means by a name such as "Photos" (any case);
// nothing for a name that is no standard folder.
std::optional<platform::UserFolder> folderNamed(const QString& name);

} // namespace sys
