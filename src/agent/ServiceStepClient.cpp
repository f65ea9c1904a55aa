#include "agent/ServiceStepClient.h"

#include "agent/AgentError.h"
#include "core/Json.h"
#include "core/PersonWords.h"
#include "core/Text.h"
#include "net/HttpExchange.h"

#include <QJsonArray>

namespace agent {

namespace {

constexpr int kHistorySent = 30;
constexpr int kMostSends = 3;
const int kRetryPausesMs[] = { 800, 2000 };
// The service's own error sentence, shown to the person.
constexpr int kLongestError = 2000;

const QString kNotConnected = core::words::forPerson(
    QStringLiteral("Vantoro isn't connected on this %computer yet. Connect it in Settings, Your agents."));
const QString kBadAddress = QStringLiteral("The Vantoro address is not valid.");
const QString kUnreachable = QStringLiteral("I can't reach Vantoro right now. Check the internet and ask me again.");
const QString kNoAnswer = QStringLiteral("Vantoro didn't answer that step. Ask me again in a moment.");

bool busy(int status)
{
    return status == 429 || status >= 500;
}

// The actions when every element is an object; nothing otherwise.
std::optional<QJsonArray> actionsOf(const QJsonObject& answer)
{
    const QJsonValue actions = answer.value(QStringLiteral("actions"));
    if (!actions.isArray())
        return std::nullopt;
    const QJsonArray list = actions.toArray();
    for (const QJsonValue& action : list) {
        if (!action.isObject())
            return std::nullopt;
    }
    return list;
}

} // namespace

ServiceStepClient::ServiceStepClient(QNetworkAccessManager& network, net::Account& account,
    platform::Workspace& workspace, core::Clock& clock, int attemptTimeoutMs)
    : network_(network)
    , account_(account)
    , workspace_(workspace)
    , clock_(clock)
    , attemptTimeoutMs_(attemptTimeoutMs)
{
}

QJsonObject ServiceStepClient::body(const StepRequest& request) const
{
    QJsonArray history;
    for (qsizetype i = std::max<qsizetype>(0, request.history.size() - kHistorySent); i < request.history.size(); ++i)
        history.append(request.history.at(i).toJson());

    QJsonArray apps;
    for (const platform::RunningApplication& app : workspace_.runningApplications()) {
        if (!app.name.isEmpty())
            apps.append(QJsonObject { { QStringLiteral("name"), app.name }, { QStringLiteral("active"), app.active } });
    }

    QJsonObject seen {
        { QStringLiteral("url"), QString() },
        { QStringLiteral("title"), workspace_.frontApplicationName() },
        { QStringLiteral("text"), QString() },
        { QStringLiteral("controls"), QJsonArray() },
        { QStringLiteral("screenshot"), request.pic.base64 },
        { QStringLiteral("shot"),
            QJsonObject { { QStringLiteral("w"), request.pic.w }, { QStringLiteral("h"), request.pic.h } } },
        { QStringLiteral("apps"), apps },
    };
    if (request.zoom)
        seen.insert(QStringLiteral("zoom"), *request.zoom);

    QJsonObject body {
        { QStringLiteral("where"), QStringLiteral("mac") },
        { QStringLiteral("mode"), QStringLiteral("computer") },
        { QStringLiteral("goal"), request.goal },
        { QStringLiteral("history"), history },
        { QStringLiteral("answers"), QJsonArray::fromStringList(request.answers) },
        { QStringLiteral("seen"), seen },
    };
    if (!request.context.isEmpty())
        body.insert(QStringLiteral("context"), request.context);
    return body;
}

QCoro::Task<QJsonArray> ServiceStepClient::ask(StepRequest request)
{
    const std::optional<QString> key = co_await account_.key();
    if (!key)
        throw AgentError(kNotConnected);

    const QUrl address(account_.base() + QStringLiteral("/api/agent/step"), QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty() || address.host().isEmpty())
        throw AgentError(kBadAddress);

    const QByteArray payload = core::json::serialize(body(request));
    QNetworkRequest post(address);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    post.setRawHeader("Authorization", "Bearer " + key->toUtf8());
    // An idle limit, like the platform's own request timeout.
    post.setTransferTimeout(attemptTimeoutMs_);
    if (tls_)
        post.setSslConfiguration(*tls_);

    core::StopSignal neverStopped;
    core::StopSignal& stop = request.stop ? *request.stop : neverStopped;
    if (stop.raised())
        co_return QJsonArray();

    net::HttpAnswer response;
    for (int sends = 1;; ++sends) {
        QPointer<QNetworkReply> inFlight;
        const std::unique_ptr<core::StopSignal::Watch> abandon = stop.whenRaised(clock_, [&inFlight] {
            if (inFlight)
                inFlight->abort();
        });
        response = co_await net::exchange(network_, post, payload, net::kLargestAnswer, &inFlight);
        if (stop.raised())
            co_return QJsonArray();
        const bool retry = response.transportFailed || busy(response.status);
        if (!retry || sends == kMostSends)
            break;
        co_await stop.pause(clock_, kRetryPausesMs[sends - 1]);
        if (stop.raised())
            co_return QJsonArray();
    }
    if (response.transportFailed)
        throw AgentError(kUnreachable);

    const QJsonObject answer = core::json::parseObject(response.body).value_or(QJsonObject());
    if (response.status >= 200 && response.status <= 299 && !answer.isEmpty()) {
        if (std::optional<QJsonArray> actions = actionsOf(answer))
            co_return *actions;
    }
    // An error without words would end the task telling the person nothing.
    const QString error = core::text::cut(answer.value(QStringLiteral("error")).toString(), kLongestError);
    throw AgentError(error.trimmed().isEmpty() ? kNoAnswer : error);
}

} // namespace agent
