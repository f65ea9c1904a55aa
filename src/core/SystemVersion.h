#pragma once

#include <QString>

namespace core {

// The operating system's version as major.minor ("12.0" on Debian 12).
QString systemVersion();

} // namespace core
