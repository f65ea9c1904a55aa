#pragma once

#include <QLocalServer>
#include <QObject>

#include <functional>

namespace app {

// How a second start reaches the running host: it asks for the status menu,
// which is how a desktop without a tray still gets to every control. The
// socket lives in the person's private runtime folder.
class MenuRequests : public QObject {
    Q_OBJECT
public:
    static QString socketPath();

    explicit MenuRequests(QObject* parent = nullptr);

    // Takes over a socket left by a host that died.
    bool listen();
    std::function<void()> onMenu;

    // From the second start: true when a running host took the request.
    static bool ask();

private:
    QLocalServer server_;
};

} // namespace app
