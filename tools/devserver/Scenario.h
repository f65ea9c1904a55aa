#pragma once

#include "HttpServer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

namespace devserver {

// One scripted answer of the step endpoint.
struct Turn {
    int status = 200;
    QByteArray body; // sent as it is
    int delayMs = 0;
    bool hang = false; // never answer
    QByteArray location {}; // a redirect's target
    QByteArray contentEncoding {};
};

// The answers the step endpoint gives, in order. A file holds a JSON list;
// each entry is either {"actions": [...]} or {"status": N, "body": any JSON}
// or {"status": N, "raw": "text"} or {"status": N, "size": bytes} (that many
// spaces, for answers too large to read) or {"status": N, "gzipSize": bytes}
// (that many spaces, sent gzip-compressed: a small answer that unpacks huge),
// with optional "delayMs" and
// "location" (a redirect's target), or {"hang": true}.
// Once the list runs out, every request is told the task is done.
// Answers with a turn: at once, after its delay, or never.
void play(const Turn& turn, std::shared_ptr<HttpResponder> responder);

class Scenario {
public:
    static std::optional<Scenario> fromJson(const QByteArray& json, QString* error);

    Turn next();
    qsizetype remaining() const { return turns_.size(); }

private:
    QList<Turn> turns_;
};

} // namespace devserver
