#pragma once

#include <QString>

#include <optional>

namespace platform::linux_desktop {

// A sysfs attribute's text without the line end; empty when it cannot be read.
QString readSysfsText(const QString& path);
std::optional<qint64> readSysfsNumber(const QString& path);
// False when the file refuses the write (no permission, a value out of range).
bool writeSysfsText(const QString& path, const QString& text);

} // namespace platform::linux_desktop
