#include "DevServer.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace {

QString writeJson(const QString& path, const QJsonArray& content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(content).toJson());
    return path;
}

} // namespace

DevServer::DevServer(
    const QJsonArray& scenario, const QStringList& extraArguments, const QJsonArray& inbox, const QJsonArray& outbox)
{
    QStringList arguments { "--port", "0", "--key", kKey, "--scenario",
        writeJson(dir_.filePath("scenario.json"), scenario), "--record", dir_.filePath("record.jsonl") };
    if (!inbox.isEmpty())
        arguments << "--inbox" << writeJson(dir_.filePath("inbox.json"), inbox);
    if (!outbox.isEmpty())
        arguments << "--outbox" << writeJson(dir_.filePath("outbox.json"), outbox);
    start(arguments + extraArguments);
}

DevServer::DevServer(DemoRules, const QStringList& extraArguments)
{
    start(QStringList { "--port", "0", "--record", dir_.filePath("record.jsonl") } + extraArguments);
}

void DevServer::start(const QStringList& arguments)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VANTORO_DEVSERVER), arguments);
    if (!process_.waitForStarted(5000))
        return;
    QByteArray banner;
    while (!banner.contains('\n') && process_.waitForReadyRead(5000))
        banner += process_.readAllStandardOutput();
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("(https?://127\\.0\\.0\\.1:(\\d+))")).match(QString::fromUtf8(banner));
    if (match.hasMatch()) {
        base_ = match.captured(1);
        port_ = quint16(match.captured(2).toUInt());
    }
}

DevServer::~DevServer()
{
    process_.kill();
    process_.waitForFinished(5000);
}

QList<QJsonObject> DevServer::records() const
{
    QFile file(dir_.filePath("record.jsonl"));
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

QList<QJsonObject> DevServer::records(const QString& path) const
{
    QList<QJsonObject> found;
    for (const QJsonObject& record : records()) {
        if (record.value("path").toString() == path)
            found.append(record);
    }
    return found;
}

bool DevServer::queueInbox(const QJsonArray& bodies) const
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base_ + "/control/inbox"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, QJsonDocument(QJsonObject { { "messages", bodies } }).toJson()));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->error() == QNetworkReply::NoError;
}
