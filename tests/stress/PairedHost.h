#pragma once

#include "DevServer.h"
#include "HostProcess.h"

#include <QJsonObject>
#include <QWebSocket>

#include <memory>

// The real host (fake desktop) paired with the development server through the
// keyring of in_keyring.sh, its loopback server on a free port.
class PairedHost {
public:
    // The development server's step scenario and relay scripts (DevServer).
    explicit PairedHost(const QJsonArray& scenario = {}, const QJsonArray& inbox = {}, const QJsonArray& outbox = {});

    // True once the service is up and the host takes connections.
    bool started() const { return started_; }
    DevServer& service() { return *service_; }
    quint16 port() const { return host_ ? host_->port() : 0; }
    // The host's resident memory now, in kB (VmRSS).
    qint64 residentKb() const;

private:
    bool start();

    std::unique_ptr<DevServer> service_;
    std::unique_ptr<HostProcess> host_;
    bool started_ = false;
};

// A web page on the host's loopback socket (an allowed origin), keeping what
// it receives.
class Page : public QObject {
    Q_OBJECT
public:
    explicit Page(quint16 port);

    // Connects; false when the host refused or did not answer in time.
    bool open(int timeoutMs = 5000);
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QJsonObject& message);
    QWebSocket& socket() { return socket_; }

    // The first message received of `type` with `id`, waiting up to `timeoutMs`.
    std::optional<QJsonObject> waitFor(const QString& type, const QJsonValue& id, int timeoutMs);

    QList<QJsonObject> received;

private:
    quint16 port_;
    QWebSocket socket_;
};

// Milliseconds from a new page's first knock to the answer to its "hello";
// nothing when it was refused or not answered within `timeoutMs`.
std::optional<qint64> freshHelloMs(quint16 port, int timeoutMs = 10000);
