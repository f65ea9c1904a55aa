#pragma once

#include "HttpServer.h"

namespace devserver {

// The demo web app (tools/devserver/page/, compiled in): served at "/" and
// at "/app/clone", where the host's menu opens the web app.
void routeDemoPage(HttpServer& server);

} // namespace devserver
