#pragma once

#include "HttpServer.h"
#include "KeyGate.h"
#include "RequestLog.h"
#include "Scenario.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace devserver {

// The relay's two endpoints and a control endpoint for tests:
// GET /api/devices/inbox answers scripted turns first, then holds the poll up
// to its `wait` seconds and answers with whatever was queued meanwhile;
// POST /api/devices/outbox records what arrives and answers scripted
// statuses, then 200; POST /control/inbox queues message bodies
// ({"messages": [body, ...]}) for the next poll.
class RelayEndpoints : public QObject {
    Q_OBJECT
public:
    RelayEndpoints(QString key, Scenario inbox, Scenario outbox, RequestLog& log);

    void inbox(const HttpRequest& request, std::shared_ptr<HttpResponder> responder);
    void outbox(const HttpRequest& request, std::shared_ptr<HttpResponder> responder);
    void control(const HttpRequest& request, std::shared_ptr<HttpResponder> responder);

private:
    bool refused(const HttpRequest& request, const std::shared_ptr<HttpResponder>& responder);
    void answerHeldPoll();

    KeyGate gate_;
    Scenario inboxTurns_;
    Scenario outboxTurns_;
    RequestLog& log_;
    QList<QJsonObject> queued_;
    std::shared_ptr<HttpResponder> held_;
    QTimer holdTimer_;
};

} // namespace devserver
