#pragma once

namespace platform::linux_desktop {

// Sends the host's log lines to syslog as well as to standard error.
void installSystemLog();

} // namespace platform::linux_desktop
