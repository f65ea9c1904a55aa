#pragma once

#include <QString>

#include <functional>

// Connectivity failures are the only thing the host logs. Each line goes to
// standard error and to the system log the platform installs.
namespace core {

void logLine(const QString& line);
void setSystemLog(std::function<void(const QString&)> sink);

} // namespace core
