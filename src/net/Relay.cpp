#include "net/Relay.h"

#include "config/BuildConfig.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Spawn.h"
#include "core/SystemVersion.h"
#include "net/HttpExchange.h"

#include <QJsonArray>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

namespace net {

namespace {

constexpr int kFirstBackoffMs = 2000;
constexpr int kLongestBackoffMs = 60000;
constexpr int kOfflineCheckMs = 15000;
constexpr int kUnformableMs = 60000;
constexpr int kRateLimitedMs = 30000;
constexpr int kRejectedMs = 300000;
const int kOutboxRetryPausesMs[] = { 700, 2000 };

// The message bodies of an inbox answer; anything malformed counts as none.
QList<QJsonObject> bodiesOf(const QByteArray& answer)
{
    QList<QJsonObject> bodies;
    const std::optional<QJsonObject> object = core::json::parseObject(answer);
    if (!object)
        return bodies;
    for (const QJsonValue& element : object->value(QStringLiteral("messages")).toArray()) {
        const QJsonValue body = element.toObject().value(QStringLiteral("body"));
        if (body.isObject())
            bodies.append(body.toObject());
    }
    return bodies;
}

// Pauses after failed polls: from the first, doubling up to the longest, back
// to the first once a poll is answered.
class PollBackoff {
public:
    // The pause to take now; the next one is twice as long.
    int next()
    {
        const int now = ms_;
        ms_ = std::min(ms_ * 2, kLongestBackoffMs);
        return now;
    }
    void reset() { ms_ = kFirstBackoffMs; }

private:
    int ms_ = kFirstBackoffMs;
};

// Why a poll went unanswered, and the pause before the next.
struct PollFailure {
    QString reason;
    int pauseMs = 0;
};

PollFailure failureOf(const HttpAnswer& answer, PollBackoff& backoff)
{
    // An answer too large to read is no answer: back off as from a failure, never poll again at once.
    if (answer.transportFailed || answer.cutOff) {
        return { answer.cutOff ? QStringLiteral("the service's answer is too large")
                               : QStringLiteral("the service cannot be reached"),
            backoff.next() };
    }
    if (answer.status == 401 || answer.status == 402 || answer.status == 423)
        return { QStringLiteral("the service refused this computer (%1)").arg(answer.status), kRejectedMs };
    if (answer.status == 429) {
        // The service's own pause replaces the backoff's, which grows all the same.
        backoff.next();
        return { QStringLiteral("the service asked us to slow down"), kRateLimitedMs };
    }
    return { QStringLiteral("the service answered %1").arg(answer.status), backoff.next() };
}

} // namespace

Relay::Relay(QNetworkAccessManager& network, Account& account, core::Clock& clock, std::function<bool()> reachable,
    QObject* parent)
    : QObject(parent)
    , network_(network)
    , account_(account)
    , clock_(clock)
    , reachable_(std::move(reachable))
{
}

Relay::~Relay()
{
    *alive_ = false;
}

void Relay::start()
{
    if (started_)
        return;
    started_ = true;
    core::spawn(pollForever(generation_), "relay inbox");
}

void Relay::reachabilityChanged()
{
    if (!started_)
        return;
    ++generation_;
    if (poll_)
        poll_->abort();
    if (!reachable_())
        setOnline(false, QStringLiteral("not paired or switched off"));
    core::spawn(pollForever(generation_), "relay inbox");
}

void Relay::setOnline(bool online, const QString& reason)
{
    online_ = online;
    // One line per change of state, not one per failed poll.
    const QString report = online ? QString() : reason;
    if (report == lastReported_)
        return;
    lastReported_ = report;
    core::logLine(
        online ? QStringLiteral("Vantoro: relay online") : QStringLiteral("Vantoro: relay offline: ") + reason);
}

QCoro::Task<> Relay::pollForever(quint64 generation)
{
    const std::shared_ptr<bool> alive = alive_;
    const std::function<bool()> stale = [this, alive, generation] { return !*alive || generation != generation_; };
    PollBackoff backoff;
    for (;;) {
        std::optional<QString> key;
        if (reachable_()) {
            key = co_await pairedKey(stale);
            if (stale())
                co_return;
        }
        const std::variant<QNetworkRequest, Pause> poll = inboxPoll(key);
        if (const Pause* pause = std::get_if<Pause>(&poll)) {
            co_await clock_.sleep(pause->ms);
            if (stale())
                co_return;
            continue;
        }
        co_await keepPollGap();
        if (stale())
            co_return;
        lastPollAt_ = clock_.now();
        const HttpAnswer answer
            = co_await exchange(network_, std::get<QNetworkRequest>(poll), std::nullopt, kLargestAnswer, &poll_);
        if (stale())
            co_return;
        if (!answer.transportFailed && !answer.cutOff && answer.status == 200) {
            setOnline(true, QString());
            const QList<QJsonObject> bodies = bodiesOf(answer.body);
            co_await deliver(bodies);
            if (!*alive)
                co_return;
            backoff.reset();
            continue;
        }
        const PollFailure failure = failureOf(answer, backoff);
        setOnline(false, failure.reason);
        co_await clock_.sleep(failure.pauseMs);
        if (stale())
            co_return;
    }
}

QCoro::Task<std::optional<QString>> Relay::pairedKey(std::function<bool()> stale)
{
    const bool paired = co_await account_.connected();
    if (!paired || stale())
        co_return std::nullopt;
    std::optional<QString> key = co_await account_.key();
    co_return key;
}

std::variant<QNetworkRequest, Relay::Pause> Relay::inboxPoll(const std::optional<QString>& key)
{
    QUrl address(account_.base() + QStringLiteral("/api/devices/inbox"), QUrl::StrictMode);
    if (!key || !address.isValid() || address.scheme().isEmpty() || address.host().isEmpty()) {
        setOnline(
            false, key ? QStringLiteral("the address is not valid") : QStringLiteral("not paired or switched off"));
        return Pause { kOfflineCheckMs };
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("kind"), QStringLiteral("mac"));
    query.addQueryItem(QStringLiteral("name"), QString::fromUtf8(QUrl::toPercentEncoding(account_.deviceName())));
    query.addQueryItem(QStringLiteral("uid"), QString::fromUtf8(QUrl::toPercentEncoding(account_.deviceId())));
    query.addQueryItem(QStringLiteral("os"), core::systemVersion());
    query.addQueryItem(QStringLiteral("v"), QString::fromUtf8(config::kVersion));
    query.addQueryItem(QStringLiteral("wait"), QStringLiteral("20"));
    address.setQuery(query);
    if (!address.isValid())
        return Pause { kUnformableMs };
    QNetworkRequest poll(address);
    poll.setRawHeader("Authorization", "Bearer " + key->toUtf8());
    poll.setTransferTimeout(kInboxTimeoutMs);
    return poll;
}

QCoro::Task<> Relay::keepPollGap()
{
    if (!lastPollAt_)
        co_return;
    const int sinceMs = int((clock_.now() - *lastPollAt_) * 1000);
    if (sinceMs >= 0 && sinceMs < kLeastPollGapMs)
        co_await clock_.sleep(kLeastPollGapMs - sinceMs);
}

QCoro::Task<> Relay::deliver(QList<QJsonObject> bodies)
{
    const std::shared_ptr<bool> alive = alive_;
    // The service keeps no copy of what it handed over: every body is
    // delivered, a slice a loop turn, so that a huge answer holds up nothing else.
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        if (i > 0 && i % kDeliveredPerTurn == 0) {
            co_await clock_.sleep(0);
            if (!*alive)
                co_return;
        }
        if (!onMessage)
            continue;
        onMessage(bodies.at(i), [relay = QPointer<Relay>(this)](const QJsonObject& message) {
            if (relay)
                relay->send(message);
        });
    }
}

void Relay::send(const QJsonObject& message)
{
    outbox_.append(message);
    while (outbox_.size() > kOutboxCapacity)
        outbox_.removeFirst();
    if (flushing_)
        return;
    flushing_ = true;
    // Starts on a later turn, so replies queued together go out together.
    QTimer::singleShot(0, this, [this] { core::spawn(flush(), "relay outbox"); });
}

QCoro::Task<> Relay::flush()
{
    const std::shared_ptr<bool> alive = alive_;
    while (!outbox_.isEmpty()) {
        const QList<QJsonObject> batch = outbox_.mid(0, kBatch);
        outbox_.remove(0, batch.size());

        const std::optional<QString> key = co_await account_.key();
        if (!*alive)
            co_return;
        const QUrl address(account_.base() + QStringLiteral("/api/devices/outbox"), QUrl::StrictMode);
        if (!key || !address.isValid() || address.scheme().isEmpty() || address.host().isEmpty())
            continue;

        QJsonArray messages;
        for (const QJsonObject& message : batch)
            messages.append(message);
        const QByteArray body = core::json::serialize(QJsonObject { { QStringLiteral("messages"), messages } });
        QNetworkRequest post(address);
        post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        post.setRawHeader("Authorization", "Bearer " + key->toUtf8());
        post.setTransferTimeout(kOutboxTimeoutMs);

        for (int attempt = 0;; ++attempt) {
            const HttpAnswer answer = co_await exchange(network_, post, body);
            if (!*alive)
                co_return;
            const bool retry = answer.transportFailed || answer.status >= 500 || answer.status == 429;
            if (!retry)
                break;
            if (attempt == 2) {
                core::logLine(QStringLiteral("Vantoro: relay outbox gave up on %1 messages").arg(batch.size()));
                break;
            }
            co_await clock_.sleep(kOutboxRetryPausesMs[attempt]);
            if (!*alive)
                co_return;
        }
    }
    flushing_ = false;
}

} // namespace net
