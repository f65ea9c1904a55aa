#pragma once

#include "platform/LoginItem.h"

#include <QSettings>

namespace app {

// Starts the host at login the first time it runs for this person; after
// that only the menu changes it. A refusal is not asked again.
void registerLoginItemOnce(QSettings& settings, platform::LoginItem& loginItem);

} // namespace app
