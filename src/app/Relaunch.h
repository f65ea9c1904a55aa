#pragma once

#include <QStringList>

#include <functional>

namespace app {

// Starts a new host a second later (once this one has let go of its port and
// lock) with the same options, and quits this one. The host quits even when
// the new one cannot be started.
void relaunch(const std::function<void()>& releaseInstance, const QStringList& options);

} // namespace app
