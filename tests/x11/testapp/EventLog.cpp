/*
 * Writes events as compact JSON, which holds no line breaks, so the added newline ends the record.
 */
#include "EventLog.h"

#include <QJsonDocument>

#include <cstdio>

void logEvent(const QJsonObject& event)
{
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}
