#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The development server in a child process on a free loopback port, with a
// scenario and a record of every request it received.
class DevServer {
public:
    // `inbox` and `outbox` script the relay's answers (see vantoro-devserver --help).
    explicit DevServer(const QJsonArray& scenario, const QStringList& extraArguments = {}, const QJsonArray& inbox = {},
        const QJsonArray& outbox = {});
    // The demo's rules answer the steps instead of a scenario, for any key.
    struct DemoRules { };
    DevServer(DemoRules, const QStringList& extraArguments);
    ~DevServer();

    bool started() const { return !base_.isEmpty(); }
    // "http://127.0.0.1:PORT" (or https).
    const QString& base() const { return base_; }
    quint16 port() const { return port_; }
    QString scratch(const QString& name) const { return dir_.filePath(name); }
    // Every request the step endpoint received, oldest first.
    QList<QJsonObject> records() const;
    // The records of one path only.
    QList<QJsonObject> records(const QString& path) const;
    // Queues message bodies for the relay inbox; true once the server took them.
    bool queueInbox(const QJsonArray& bodies) const;

    static constexpr const char* kKey = "dev-key-0123456789";
    // Where page tests serve the web application from (`--port 3200`): a
    // fixed port, so that the host can be told to trust its origin beforehand.
    static inline const QString kPageOrigin = QStringLiteral("http://localhost:3200");

private:
    void start(const QStringList& arguments);

    QTemporaryDir dir_;
    QProcess process_;
    QString base_;
    quint16 port_ = 0;
};
