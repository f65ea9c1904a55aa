/*
 * Carries one short request from a second start of the program to the host already running, over a
 * local socket. The host calls `listen()` and is told through `onMenu`; the second start calls the
 * static `ask()`. Both take the path from `socketPath()`, so they meet without a setting.
 */
#include "app/MenuRequests.h"

#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace app {

namespace {

const QByteArray kMenu = "menu\n";
constexpr int kSecondStartWaitMs = 1000;

} // namespace

QString MenuRequests::socketPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("vantoro-menu"));
}

MenuRequests::MenuRequests(QObject* parent)
    : QObject(parent)
{
    // Has to precede `listen()`, which applies it when it creates the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket = QPointer<QLocalSocket>(socket)] {
                // The text may arrive in pieces: with fewer than its 5 bytes there, wait for the
                // next `readyRead`.
                if (!socket || socket->bytesAvailable() < kMenu.size())
                    return;
                // One request per connection; anything else is dropped.
                const bool menu = socket->read(kMenu.size()) == kMenu;
                socket->disconnectFromServer();
                if (menu && onMenu)
                    onMenu();
            });
        }
    });
}

bool MenuRequests::listen()
{
    // Only one host runs (the instance lock), so a socket already there is stale.
    QLocalServer::removeServer(socketPath());
    return server_.listen(socketPath());
}

bool MenuRequests::ask()
{
    // These waits block and need no event loop. Each lasts at most 1000 ms, so a host that doesn't
    // respond costs about two seconds.
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(kSecondStartWaitMs))
        return false;
    socket.write(kMenu);
    return socket.waitForBytesWritten(kSecondStartWaitMs);
}

} // namespace app
