#pragma once

#include "HttpServer.h"
#include "KeyGate.h"
#include "RequestLog.h"
#include "Scenario.h"

#include <memory>

namespace devserver {

// POST /api/agent/step: checks the Bearer key, answers from the scenario and
// records every request as one JSON line (the key itself is never written).
class StepEndpoint {
public:
    // An empty `key` accepts any.
    StepEndpoint(QString key, Scenario scenario, RequestLog& log);

    void handle(const HttpRequest& request, std::shared_ptr<HttpResponder> responder);

private:
    KeyGate gate_;
    Scenario scenario_;
    RequestLog& log_;
};

} // namespace devserver
