#pragma once

#include "HttpServer.h"

#include <QString>

namespace devserver {

// The one account key the server accepts (any, when none is set), and how a
// request's Authorization header is written down without the key in it.
class KeyGate {
public:
    explicit KeyGate(QString key)
        : key_(std::move(key))
    {
    }

    bool allows(const HttpRequest& request) const
    {
        return key_.isEmpty() || request.headers.value("authorization") == expected();
    }

    QString describe(const HttpRequest& request) const
    {
        const QByteArray header = request.headers.value("authorization");
        if (header.isEmpty())
            return QString();
        if (!key_.isEmpty() && header == expected())
            return QStringLiteral("Bearer <the key>");
        return QStringLiteral("<another value>");
    }

    static void refuse(HttpResponder& responder)
    {
        responder.respond(HttpResponse { 401, "application/json", R"({"error":"That key is not valid."})" });
    }

private:
    QByteArray expected() const { return "Bearer " + key_.toUtf8(); }

    QString key_;
};

} // namespace devserver
