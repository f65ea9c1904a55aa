/*
 * Writes a line to standard error first, then to the sink when one is set.
 */
#include "core/Log.h"

#include <cstdio>

namespace core {

namespace {

std::function<void(const QString&)>& systemLog()
{
    // Built on first use and empty until set, so logging works before that.
    static std::function<void(const QString&)> sink;
    return sink;
}

} // namespace

void logLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    if (systemLog())
        systemLog()(line);
}

void setSystemLog(std::function<void(const QString&)> sink)
{
    systemLog() = std::move(sink);
}

} // namespace core
