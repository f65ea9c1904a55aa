#pragma once

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// The host binary (VANTORO_HOST) on the fake desktop, its loopback server on a
// free port; it ends with this object.
class HostProcess {
public:
    explicit HostProcess(const QStringList& extraArguments = {})
        : port_(freePort())
    {
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral(VANTORO_HOST),
            QStringList { "--platform", "fake", "--port", QString::number(port_) } + extraArguments);
    }

    ~HostProcess()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }

    // True once the loopback server takes connections.
    bool listening()
    {
        return process_.waitForStarted(5000)
            && QTest::qWaitFor(
                [this] {
                    QTcpSocket probe;
                    probe.connectToHost(QHostAddress::LocalHost, port_);
                    return probe.waitForConnected(200);
                },
                10000);
    }

    quint16 port() const { return port_; }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

private:
    quint16 port_;
    QProcess process_;
};
