#pragma once

#include "HttpServer.h"
#include "KeyGate.h"
#include "RequestLog.h"
#include "Scenario.h"

#include <memory>
#include <optional>

namespace devserver {

// POST /api/agent/step: checks the Bearer key, answers from the scenario, or
// by the demo's rules when there is none, and records every request as one
// JSON line (the key itself is never written).
class StepEndpoint {
public:
    // An empty `key` accepts any.
    StepEndpoint(QString key, std::optional<Scenario> scenario, RequestLog& log);

    void handle(const HttpRequest& request, std::shared_ptr<HttpResponder> responder);

private:
    KeyGate gate_;
    std::optional<Scenario> scenario_;
    RequestLog& log_;
};

} // namespace devserver
