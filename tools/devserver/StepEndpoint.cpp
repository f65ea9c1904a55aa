#include "StepEndpoint.h"

namespace devserver {

StepEndpoint::StepEndpoint(QString key, Scenario scenario, RequestLog& log)
    : gate_(std::move(key))
    , scenario_(std::move(scenario))
    , log_(log)
{
}

void StepEndpoint::handle(const HttpRequest& request, std::shared_ptr<HttpResponder> responder)
{
    log_.write(request, gate_.describe(request));
    if (!gate_.allows(request))
        return KeyGate::refuse(*responder);
    play(scenario_.next(), std::move(responder));
}

} // namespace devserver
