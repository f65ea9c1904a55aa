#pragma once

#include "core/Clock.h"
#include "net/Account.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <variant>

namespace net {

// Reaches this computer from the person's other devices: an endless long poll
// of the service's inbox hands each message to `onMessage`, and the replies
// go back through an outbox posted in batches.
class Relay : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const QJsonObject&)>;

    static constexpr int kInboxTimeoutMs = 35000;
    static constexpr int kOutboxTimeoutMs = 20000;
    static constexpr int kOutboxCapacity = 200;
    static constexpr int kBatch = 20;
    // Inbox messages handed over before the loop lets other work run.
    static constexpr int kDeliveredPerTurn = 50;
    // Polls start at least this far apart, however quickly the service
    // answers: a service that stops holding the poll must not make it spin.
    static constexpr int kLeastPollGapMs = 1000;

    // `reachable` reads the person's switch: false stops polling.
    Relay(QNetworkAccessManager& network, Account& account, core::Clock& clock, std::function<bool()> reachable,
        QObject* parent = nullptr);

    ~Relay() override;

    void start();
    // The person's switch changed: off ends the poll under way at once, on
    // polls at once instead of after the next offline check.
    void reachabilityChanged();
    void send(const QJsonObject& message);
    bool online() const { return online_; }
    qsizetype queued() const { return outbox_.size(); }

    std::function<void(const QJsonObject& body, Reply reply)> onMessage;

private:
    struct Pause {
        int ms = 0;
    };

    QCoro::Task<> pollForever(quint64 generation);
    // The account's key; none while this computer is not paired, or once `stale` holds.
    QCoro::Task<std::optional<QString>> pairedKey(std::function<bool()> stale);
    // The inbox poll for this computer, or how long to wait before looking again.
    std::variant<QNetworkRequest, Pause> inboxPoll(const std::optional<QString>& key);
    QCoro::Task<> keepPollGap();
    QCoro::Task<> deliver(QList<QJsonObject> bodies);
    QCoro::Task<> flush();
    void setOnline(bool online, const QString& reason);

    QNetworkAccessManager& network_;
    Account& account_;
    core::Clock& clock_;
    std::function<bool()> reachable_;
    bool online_ = false;
    bool started_ = false;
    // A newer loop makes the older one end at its next wake.
    quint64 generation_ = 0;
    QPointer<QNetworkReply> poll_;
    std::optional<double> lastPollAt_;
    QList<QJsonObject> outbox_;
    bool flushing_ = false;
    QString lastReported_;
    // The loops outlive no relay: they check this after every wait.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace net
