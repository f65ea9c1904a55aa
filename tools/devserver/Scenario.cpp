#include "Scenario.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <zlib.h>

namespace devserver {

namespace {

QByteArray compact(const QJsonValue& value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // Scalars: wrap and unwrap, since QJsonDocument holds only containers.
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray gzipped(const QByteArray& data)
{
    z_stream stream {};
    // 15 window bits, plus 16 for a gzip wrapper instead of zlib's.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

std::optional<Scenario> Scenario::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parse {};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray()) {
        *error = QStringLiteral("a scenario is a JSON list of turns");
        return std::nullopt;
    }
    Scenario scenario;
    const QJsonArray entries = document.array();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        if (!entries.at(i).isObject()) {
            *error = QStringLiteral("turn %1 is not an object").arg(i + 1);
            return std::nullopt;
        }
        Turn turn;
        turn.status = entry.value(QStringLiteral("status")).toInt(200);
        turn.delayMs = entry.value(QStringLiteral("delayMs")).toInt(0);
        turn.hang = entry.value(QStringLiteral("hang")).toBool(false);
        turn.location = entry.value(QStringLiteral("location")).toString().toUtf8();
        if (entry.contains(QStringLiteral("actions")))
            turn.body = compact(QJsonObject { { QStringLiteral("actions"), entry.value(QStringLiteral("actions")) } });
        else if (entry.contains(QStringLiteral("raw")))
            turn.body = entry.value(QStringLiteral("raw")).toString().toUtf8();
        else if (entry.contains(QStringLiteral("size")))
            turn.body = QByteArray(entry.value(QStringLiteral("size")).toInteger(), ' ');
        else if (entry.contains(QStringLiteral("gzipSize"))) {
            turn.body = gzipped(QByteArray(entry.value(QStringLiteral("gzipSize")).toInteger(), ' '));
            turn.contentEncoding = "gzip";
        } else
            turn.body = compact(entry.value(QStringLiteral("body")));
        scenario.turns_.append(turn);
    }
    return scenario;
}

void play(const Turn& turn, std::shared_ptr<HttpResponder> responder)
{
    if (turn.hang)
        return;
    auto answer = [turn, responder] {
        responder->respond(
            HttpResponse { turn.status, "application/json", turn.body, turn.location, turn.contentEncoding });
    };
    if (turn.delayMs > 0)
        QTimer::singleShot(turn.delayMs, answer);
    else
        answer();
}

Turn Scenario::next()
{
    if (!turns_.isEmpty())
        return turns_.takeFirst();
    return Turn { 200, R"({"actions":[{"do":"done","summary":"The development server has nothing more to do."}]})" };
}

} // namespace devserver
