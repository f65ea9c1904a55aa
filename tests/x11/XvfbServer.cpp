/*
 * Starts an Xvfb process, reads its display number from its output and points DISPLAY at it, so
 * programs started later find the server through the environment they inherit. The constructor
 * throws nothing: after a failed start display_ stays empty, and running() tells the caller.
 * Destruction goes in reverse: first the clients, then the server, then the old DISPLAY value
 * returns.
 */
#include "XvfbServer.h"

#include <QDeadlineTimer>

XvfbServer::XvfbServer(QSize size, int depth)
    : previousDisplay_(qgetenv("DISPLAY"))
{
    // -displayfd 1: the server picks a free number and tells it on stdout.
    server_.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x%3").arg(size.width()).arg(size.height()).arg(depth), QStringLiteral("+extension"),
            QStringLiteral("Composite"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
            QStringLiteral("-noreset") });
    if (!server_.waitForStarted(5000))
        return;
    QByteArray number;
    const QDeadlineTimer deadline(10000);
    // The number may arrive in pieces, so only the newline proves it is complete: "12" could still
    // become "123". The loop also ends when the server dies or 10 s pass.
    while (!number.contains('\n') && !deadline.hasExpired() && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(100);
        number += server_.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return;
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    qputenv("DISPLAY", display_.toLatin1());
}

XvfbServer::~XvfbServer()
{
    for (const std::unique_ptr<QProcess>& client : clients_) {
        client->terminate();
        if (!client->waitForFinished(2000))
            client->kill();
        client->waitForFinished(2000);
    }
    kill();
    qputenv("DISPLAY", previousDisplay_);
}

int XvfbServer::run(const QString& program, const QStringList& arguments)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(program, arguments);
    // waitForFinished also fails when the program never started, so a missing program, a timeout
    // and a crash all give -1.
    if (!client.waitForFinished(10000) || client.exitStatus() != QProcess::NormalExit)
        return -1;
    return client.exitCode();
}

bool XvfbServer::startClient(const QString& program, const QStringList& arguments)
{
    auto client = std::make_unique<QProcess>();
    client->setProcessChannelMode(QProcess::ForwardedChannels);
    client->start(program, arguments);
    if (!client->waitForStarted(5000))
        return false;
    clients_.push_back(std::move(client));
    return true;
}

qint64 XvfbServer::clientProcessId(const QString& program) const
{
    for (const std::unique_ptr<QProcess>& client : clients_) {
        if (client->program() == program)
            return client->processId();
    }
    return 0;
}

void XvfbServer::kill()
{
    // A test may have killed the server already; the destructor's call then does nothing.
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(3000))
        server_.kill();
    server_.waitForFinished(3000);
}
