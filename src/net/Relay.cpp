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
    const auto stale = [&] { return !*alive || generation != generation_; };
    int backoffMs = kFirstBackoffMs;
    auto grow = [&backoffMs] { backoffMs = std::min(backoffMs * 2, kLongestBackoffMs); };
    for (;;) {
        std::optional<QString> key;
        if (reachable_()) {
            const bool paired = co_await account_.connected();
            if (stale())
                co_return;
            if (paired)
                key = co_await account_.key();
            if (stale())
                co_return;
        }
        QUrl address(account_.base() + QStringLiteral("/api/devices/inbox"), QUrl::StrictMode);
        if (!key || !address.isValid() || address.scheme().isEmpty() || address.host().isEmpty()) {
            setOnline(
                false, key ? QStringLiteral("the address is not valid") : QStringLiteral("not paired or switched off"));
            co_await clock_.sleep(kOfflineCheckMs);
            if (stale())
                co_return;
            continue;
        }

        QUrlQuery query;
        query.addQueryItem(QStringLiteral("kind"), QStringLiteral("mac"));
        query.addQueryItem(QStringLiteral("name"), QString::fromUtf8(QUrl::toPercentEncoding(account_.deviceName())));
        query.addQueryItem(QStringLiteral("uid"), QString::fromUtf8(QUrl::toPercentEncoding(account_.deviceId())));
        query.addQueryItem(QStringLiteral("os"), core::systemVersion());
        query.addQueryItem(QStringLiteral("v"), QString::fromUtf8(config::kVersion));
        query.addQueryItem(QStringLiteral("wait"), QStringLiteral("20"));
        address.setQuery(query);
        if (!address.isValid()) {
            co_await clock_.sleep(kUnformableMs);
            if (stale())
                co_return;
            continue;
        }

        if (lastPollAt_) {
            const int sinceMs = int((clock_.now() - *lastPollAt_) * 1000);
            if (sinceMs >= 0 && sinceMs < kLeastPollGapMs) {
                co_await clock_.sleep(kLeastPollGapMs - sinceMs);
                if (stale())
                    co_return;
            }
        }
        lastPollAt_ = clock_.now();
        QNetworkRequest poll(address);
        poll.setRawHeader("Authorization", "Bearer " + key->toUtf8());
        poll.setTransferTimeout(kInboxTimeoutMs);
        const HttpAnswer answer = co_await exchange(network_, poll, std::nullopt, kLargestAnswer, &poll_);
        if (stale())
            co_return;

        if (answer.transportFailed || answer.cutOff) {
            // An answer too large to read is no answer: back off as from a failure, never poll again at once.
            setOnline(false,
                answer.cutOff ? QStringLiteral("the service's answer is too large")
                              : QStringLiteral("the service cannot be reached"));
            co_await clock_.sleep(backoffMs);
            if (stale())
                co_return;
            grow();
        } else if (answer.status == 200) {
            setOnline(true, QString());
            // The service keeps no copy of what it handed over: every body is
            // delivered, a slice a loop turn, so that a huge answer holds up nothing else.
            const QList<QJsonObject> bodies = bodiesOf(answer.body);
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
            backoffMs = kFirstBackoffMs;
        } else if (answer.status == 401 || answer.status == 402 || answer.status == 423) {
            setOnline(false, QStringLiteral("the service refused this computer (%1)").arg(answer.status));
            co_await clock_.sleep(kRejectedMs);
            if (stale())
                co_return;
        } else if (answer.status == 429) {
            setOnline(false, QStringLiteral("the service asked us to slow down"));
            co_await clock_.sleep(kRateLimitedMs);
            if (stale())
                co_return;
            grow();
        } else {
            setOnline(false, QStringLiteral("the service answered %1").arg(answer.status));
            co_await clock_.sleep(backoffMs);
            if (stale())
                co_return;
            grow();
        }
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
