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
    explicit DevServer(const QJsonArray& scenario, const QStringList& extraArguments = {});
    ~DevServer();

    bool started() const { return !base_.isEmpty(); }
    // "http://127.0.0.1:PORT" (or https).
    const QString& base() const { return base_; }
    quint16 port() const { return port_; }
    QString scratch(const QString& name) const { return dir_.filePath(name); }
    // Every request the step endpoint received, oldest first.
    QList<QJsonObject> records() const;

    static constexpr const char* kKey = "dev-key-0123456789";

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString base_;
    quint16 port_ = 0;
};
