#pragma once

#include "platform/Launcher.h"
#include "platform/Workspace.h"

#include <QJsonObject>

namespace app {

// What is installed and running here, for clients that plan tasks with the
// person's real applications: "apps", "running", "front", "browser" and
// "macos" (the system's major.minor version; peers read that key on every system).
QJsonObject inventorySnapshot(const platform::Launcher& launcher, const platform::Workspace& workspace);

} // namespace app
