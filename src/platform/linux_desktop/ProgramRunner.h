#pragma once

#include "platform/Shell.h"

#include <functional>

namespace platform::linux_desktop {

// Runs a program by name or path, as Shell::run does; tests put a script in its place.
using ProgramRunner
    = std::function<QCoro::Task<ShellResult>(QString program, QStringList arguments, double timeoutSeconds)>;

} // namespace platform::linux_desktop
