#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// The host binary (VANTORO_HOST) on the fake desktop, its loopback server on a
// free port; it ends with this object.
class HostProcess {
public:
    explicit HostProcess(const QStringList& extraArguments = {},
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~HostProcess();

    // True once the process runs.
    bool started();
    // True once the loopback server takes connections.
    bool listening();
    // Asks the host to quit; true once it has.
    bool ends();

    quint16 port() const { return port_; }
    qint64 processId() const { return process_.processId(); }

private:
    quint16 port_;
    QProcess process_;
};
