/*
 * Runs the host as a child process on a port chosen before the start, and stops it by request
 * first, by force second.
 */
#include "HostProcess.h"

#include "FreePort.h"

#include <QTcpSocket>
#include <QTest>

HostProcess::HostProcess(const QStringList& extraArguments, const QProcessEnvironment& environment)
    : port_(freePort())
{
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral(VANTORO_HOST),
        QStringList { "--platform", "fake", "--port", QString::number(port_) } + extraArguments);
}

HostProcess::~HostProcess()
{
    // ends() has waited 5 s by the time it gives false, so the kill is for a host that ignores the
    // request.
    if (process_.state() != QProcess::NotRunning && !ends())
        process_.kill();
}

bool HostProcess::started()
{
    return process_.waitForStarted(5000);
}

bool HostProcess::listening()
{
    return started()
        && QTest::qWaitFor(
            [this] {
                // A new socket for each try; one that failed to connect is dropped with its state.
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, port_);
                return probe.waitForConnected(200);
            },
            10000);
}

bool HostProcess::ends()
{
    process_.terminate();
    return process_.waitForFinished(5000);
}
