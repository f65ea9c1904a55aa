#pragma once

#include "agent/StepClient.h"
#include "core/Clock.h"
#include "net/Account.h"
#include "platform/Workspace.h"

#include <QNetworkAccessManager>
#include <QSslConfiguration>

namespace agent {

// The step service over HTTPS: one POST of the turn to "<base>/api/agent/step",
// retried when the service is busy or out of reach.
class ServiceStepClient final : public StepClient {
public:
    static constexpr int kAttemptTimeoutMs = 60000;

    // `attemptTimeoutMs`: how long one send may go without hearing from the service.
    ServiceStepClient(QNetworkAccessManager& network, net::Account& account, platform::Workspace& workspace,
        core::Clock& clock, int attemptTimeoutMs = kAttemptTimeoutMs);

    // Trust used for every request (tests trust their own certificate this way).
    void setTls(const QSslConfiguration& tls) { tls_ = tls; }

    QCoro::Task<QJsonArray> ask(StepRequest request) override;

    // The body of one step request.
    QJsonObject body(const StepRequest& request) const;

private:
    QNetworkAccessManager& network_;
    net::Account& account_;
    platform::Workspace& workspace_;
    core::Clock& clock_;
    int attemptTimeoutMs_;
    std::optional<QSslConfiguration> tls_;
};

} // namespace agent
