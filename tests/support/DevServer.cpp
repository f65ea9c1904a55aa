#include "DevServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

DevServer::DevServer(const QJsonArray& scenario, const QStringList& extraArguments)
{
    QFile file(dir_.filePath("scenario.json"));
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(scenario).toJson());
    file.close();

    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VANTORO_DEVSERVER),
        QStringList {
            "--port", "0", "--key", kKey, "--scenario", file.fileName(), "--record", dir_.filePath("record.jsonl") }
            + extraArguments);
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
