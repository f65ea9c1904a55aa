#pragma once

#include "HttpServer.h"
#include "Scenario.h"

#include <QFile>

#include <memory>

namespace devserver {

// POST /api/agent/step: checks the Bearer key, answers from the scenario and
// records every request as one JSON line (the key itself is never written).
class StepEndpoint {
public:
    // An empty `key` accepts any; an empty `recordPath` records nothing.
    StepEndpoint(QString key, Scenario scenario, const QString& recordPath);

    bool recording() const { return !record_ || record_->isOpen(); }
    void handle(const HttpRequest& request, std::shared_ptr<HttpResponder> responder);

private:
    bool authorized(const HttpRequest& request) const;
    QString authorization(const HttpRequest& request) const;
    void record(const HttpRequest& request);

    QString key_;
    Scenario scenario_;
    std::unique_ptr<QFile> record_;
};

} // namespace devserver
