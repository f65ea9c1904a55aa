#include "StepEndpoint.h"

#include "DemoPlanner.h"

#include <QJsonDocument>

namespace devserver {

namespace {

constexpr int kDemoThinkingMs = 400;

} // namespace

StepEndpoint::StepEndpoint(QString key, std::optional<Scenario> scenario, RequestLog& log)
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
    if (scenario_)
        return play(scenario_->next(), std::move(responder));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QJsonObject answer { { QStringLiteral("actions"), DemoPlanner::next(body) } };
    // A real service takes a moment: long enough for the thinking glow to show.
    play(Turn { 200, QJsonDocument(answer).toJson(QJsonDocument::Compact), kDemoThinkingMs }, std::move(responder));
}

} // namespace devserver
