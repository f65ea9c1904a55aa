#include "RequestLog.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace devserver {

RequestLog::RequestLog(const QString& path)
{
    if (path.isEmpty())
        return;
    file_ = std::make_unique<QFile>(path);
    file_->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void RequestLog::write(const HttpRequest& request, const QString& authorization)
{
    if (!file_)
        return;
    QJsonObject line {
        { QStringLiteral("method"), QString::fromLatin1(request.method) },
        { QStringLiteral("path"), QString::fromLatin1(request.path) },
        { QStringLiteral("query"), QString::fromLatin1(request.query) },
        { QStringLiteral("authorization"), authorization },
        { QStringLiteral("contentType"), QString::fromUtf8(request.headers.value("content-type")) },
    };
    QJsonParseError error {};
    const QJsonDocument body = QJsonDocument::fromJson(request.body, &error);
    if (error.error == QJsonParseError::NoError && body.isObject())
        line.insert(QStringLiteral("body"), body.object());
    else
        line.insert(QStringLiteral("raw"), QString::fromUtf8(request.body));
    file_->write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    file_->flush();
}

} // namespace devserver
