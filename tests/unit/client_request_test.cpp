#include "TestRegistry.h"
#include "app/ClientRequest.h"
#include "core/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

using namespace app;

namespace {

using Parsed = std::optional<ClientRequest>;

QString json(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact));
}

QString text(const std::optional<QString>& value)
{
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("nothing");
}

QString number(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QStringLiteral("nothing");
}

// Every field, so that a failed comparison says which one differs.
QString describe(const ClientRequest& request)
{
    struct {
        QString operator()(const IgnoredRequest&) const { return QStringLiteral("ignored"); }
        QString operator()(const HelloRequest& r) const { return "hello id=" + json(r.id); }
        QString operator()(const ConnectRequest& r) const
        {
            return "connect id=" + json(r.id) + " key=" + text(r.key) + " base=" + text(r.base);
        }
        QString operator()(const InventoryRequest& r) const { return "inventory id=" + json(r.id); }
        QString operator()(const SystemRequest& r) const
        {
            return "system id=" + json(r.id) + " action=" + text(r.action) + " value=" + number(r.value)
                + " name=" + text(r.name);
        }
        QString operator()(const OpenAppRequest& r) const
        {
            return "openApp id=" + json(r.id) + " name=" + text(r.name);
        }
        QString operator()(const CallRequest& r) const
        {
            return QStringLiteral("call on=") + (r.on ? "true" : "false") + " phase=" + text(r.phase)
                + " text=" + text(r.text);
        }
        QString operator()(const TaskRequest& r) const
        {
            return "task id=" + text(r.id) + " goal=" + text(r.goal) + " context=" + text(r.context);
        }
        QString operator()(const AnswerRequest& r) const { return "answer id=" + text(r.id) + " text=" + text(r.text); }
        QString operator()(const NoteRequest& r) const { return "note id=" + text(r.id) + " text=" + text(r.text); }
        QString operator()(const StopRequest&) const { return QStringLiteral("stop"); }
    } describer;
    return std::visit(describer, request);
}

QString describe(const Parsed& parsed)
{
    return parsed ? describe(*parsed) : QStringLiteral("not a JSON object");
}

// The text a client sends, read as the server and the relay read it.
Parsed parse(const QByteArray& raw)
{
    const std::optional<QJsonObject> message = core::json::parseObject(raw);
    if (!message)
        return std::nullopt;
    return parseClientRequest(*message);
}

QByteArray quoted(const QString& value)
{
    return '"' + value.toUtf8() + '"';
}

// A table cell; the parse result alone would make Qt's meta-type look for an
// ordering that requests do not have.
struct Expected {
    Parsed parsed;
};

const QJsonValue kNull(QJsonValue::Null);
const QString kEmoji = QStringLiteral("\U0001F600");

} // namespace

Q_DECLARE_METATYPE(Expected)

class ClientRequestTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<Expected>("expected");
        const auto row = [](const char* name, const QByteArray& raw, const Parsed& expected) {
            QTest::newRow(name) << raw << Expected { expected };
        };

        row("hello without id echoes null", R"({"type":"hello"})", HelloRequest { kNull });
        row("hello with a number id", R"({"type":"hello","id":7})", HelloRequest { 7 });
        row("hello with an object id", R"({"type":"hello","id":{"a":[1]}})",
            HelloRequest { QJsonObject { { "a", QJsonArray { 1 } } } });
        row("hello with a null id", R"({"type":"hello","id":null})", HelloRequest { kNull });

        row("connect", R"({"type":"connect","id":"c","key":"k","base":"http://localhost:3200"})",
            ConnectRequest { "c", "k", "http://localhost:3200" });
        row("connect, 399-character key", "{\"type\":\"connect\",\"key\":" + quoted(QString(399, 'k')) + "}",
            ConnectRequest { kNull, QString(399, 'k'), std::nullopt });
        row("connect, every visible ASCII character", "{\"type\":\"connect\",\"key\":\"!~azAZ09-._+/=\\\"\\\\\"}",
            ConnectRequest { kNull, "!~azAZ09-._+/=\"\\", std::nullopt });
        for (const auto& [name, key] :
            { std::pair { "a carriage return", "k\\r" }, { "a line feed", "k\\nX-A: b" }, { "a NUL", "k\\u0000tail" },
                { "a space", "k k" }, { "a tab", "k\\t" }, { "DEL", "k\\u007f" }, { "non-ASCII", "kü" } }) {
            row((QByteArray("connect, a key with ") + name).constData(),
                "{\"type\":\"connect\",\"key\":\"" + QByteArray(key) + "\"}",
                ConnectRequest { kNull, std::nullopt, std::nullopt });
        }
        row("connect, an emoji key", "{\"type\":\"connect\",\"key\":" + quoted(kEmoji.repeated(3)) + "}",
            ConnectRequest { kNull, std::nullopt, std::nullopt });
        row("connect, 400-character key", "{\"type\":\"connect\",\"key\":" + quoted(QString(400, 'k')) + "}",
            ConnectRequest { kNull, std::nullopt, std::nullopt });
        row("connect, megabyte key", "{\"type\":\"connect\",\"key\":" + quoted(QString(1 << 20, 'k')) + "}",
            ConnectRequest { kNull, std::nullopt, std::nullopt });
        row("connect, empty key", R"({"type":"connect","key":""})",
            ConnectRequest { kNull, std::nullopt, std::nullopt });
        row("connect, key a number", R"({"type":"connect","key":5})",
            ConnectRequest { kNull, std::nullopt, std::nullopt });
        row("connect, no key", R"({"type":"connect","id":1})", ConnectRequest { 1, std::nullopt, std::nullopt });
        row("connect, base not text", R"({"type":"connect","key":"k","base":["http://localhost:3200"]})",
            ConnectRequest { kNull, "k", std::nullopt });

        row("inventory", R"({"type":"inventory","id":"i"})", InventoryRequest { "i" });

        row("system", R"({"type":"system","id":2,"action":"volume_set","value":50,"name":"x"})",
            SystemRequest { 2, "volume_set", 50, "x" });
        row("system, 40-character action", "{\"type\":\"system\",\"action\":" + quoted(QString(40, 'a')) + "}",
            SystemRequest { kNull, QString(40, 'a'), std::nullopt, "" });
        row("system, 41-character action", "{\"type\":\"system\",\"action\":" + quoted(QString(41, 'a')) + "}",
            SystemRequest { kNull, std::nullopt, std::nullopt, "" });
        row("system, 40 emoji action", "{\"type\":\"system\",\"action\":" + quoted(kEmoji.repeated(40)) + "}",
            SystemRequest { kNull, kEmoji.repeated(40), std::nullopt, "" });
        row("system, empty action", R"({"type":"system","action":""})", SystemRequest { kNull, "", std::nullopt, "" });
        row("system, action a number", R"({"type":"system","action":5})",
            SystemRequest { kNull, std::nullopt, std::nullopt, "" });
        row("system, no action", R"({"type":"system","id":"s"})",
            SystemRequest { "s", std::nullopt, std::nullopt, "" });
        row("system, value as text is absent", R"({"type":"system","action":"volume_set","value":"50"})",
            SystemRequest { kNull, "volume_set", std::nullopt, "" });
        row("system, value a boolean is absent", R"({"type":"system","action":"volume_set","value":true})",
            SystemRequest { kNull, "volume_set", std::nullopt, "" });
        row("system, fraction dropped", R"({"type":"system","action":"volume_set","value":3.9})",
            SystemRequest { kNull, "volume_set", 3, "" });
        row("system, negative fraction", R"({"type":"system","action":"volume_set","value":-2.7})",
            SystemRequest { kNull, "volume_set", -2, "" });
        row("system, huge value", R"({"type":"system","action":"volume_set","value":1e300})",
            SystemRequest { kNull, "volume_set", std::numeric_limits<int>::max(), "" });
        row("system, huge negative value", R"({"type":"system","action":"volume_set","value":-1e300})",
            SystemRequest { kNull, "volume_set", std::numeric_limits<int>::min(), "" });
        row("system, value past int", R"({"type":"system","action":"volume_set","value":2147483648})",
            SystemRequest { kNull, "volume_set", std::numeric_limits<int>::max(), "" });
        row("system, name cut to 60",
            "{\"type\":\"system\",\"action\":\"quit_app\",\"name\":" + quoted(QString(70, 'n')) + "}",
            SystemRequest { kNull, "quit_app", std::nullopt, QString(60, 'n') });
        row("system, name cut to 60 characters, not units",
            "{\"type\":\"system\",\"action\":\"quit_app\",\"name\":" + quoted(kEmoji.repeated(70)) + "}",
            SystemRequest { kNull, "quit_app", std::nullopt, kEmoji.repeated(60) });
        row("system, name not text", R"({"type":"system","action":"quit_app","name":{"n":1}})",
            SystemRequest { kNull, "quit_app", std::nullopt, "" });

        row("openApp", R"({"type":"openApp","id":5,"name":"Files"})", OpenAppRequest { 5, "Files" });
        row("openApp, 60 characters", "{\"type\":\"openApp\",\"name\":" + quoted(QString(60, 'x')) + "}",
            OpenAppRequest { kNull, QString(60, 'x') });
        row("openApp, 61 characters", "{\"type\":\"openApp\",\"name\":" + quoted(QString(61, 'x')) + "}",
            OpenAppRequest { kNull, std::nullopt });
        row("openApp, empty name", R"({"type":"openApp","name":""})", OpenAppRequest { kNull, std::nullopt });
        row("openApp, name a number", R"({"type":"openApp","name":12})", OpenAppRequest { kNull, std::nullopt });
        row("openApp, no name", R"({"type":"openApp"})", OpenAppRequest { kNull, std::nullopt });

        row("call", R"({"type":"call","on":true,"phase":"speaking","text":"hi"})",
            CallRequest { true, "speaking", "hi" });
        row("call, defaults", R"({"type":"call"})", CallRequest { false, "listening", "" });
        row("call, on as text is off", R"({"type":"call","on":"yes","phase":3,"text":null})",
            CallRequest { false, "listening", "" });

        row("task", R"({"type":"task","id":"t","goal":"g","context":"c"})", TaskRequest { "t", "g", "c" });
        row("task, context not text", R"({"type":"task","id":"t","goal":"g","context":1})",
            TaskRequest { "t", "g", "" });
        row("task, empty goal", R"({"type":"task","id":"t","goal":""})", TaskRequest { "t", "", "" });
        row("task without goal", R"({"type":"task","id":"t"})", IgnoredRequest {});
        row("task without id", R"({"type":"task","goal":"g"})", IgnoredRequest {});
        row("task, id a number", R"({"type":"task","id":1,"goal":"g"})", IgnoredRequest {});
        row("task, goal an object", R"({"type":"task","id":"t","goal":{}})", IgnoredRequest {});

        row("answer", R"({"type":"answer","id":"t1","text":"yes"})", AnswerRequest { "t1", "yes" });
        row("answer, id a number", R"({"type":"answer","id":1,"text":"yes"})", AnswerRequest { "", "yes" });
        row("answer, no text", R"({"type":"answer","id":"t1"})", AnswerRequest { "t1", "" });
        row("note", R"({"type":"note","id":"t1","text":"also this"})", NoteRequest { "t1", "also this" });
        row("note, fields not text", R"({"type":"note","id":[],"text":false})", NoteRequest { "", "" });
        row("stop", R"({"type":"stop","id":3})", StopRequest {});

        row("no type", R"({"id":"t","goal":"g"})", IgnoredRequest {});
        row("type a number", R"({"type":5})", IgnoredRequest {});
        row("type an array", R"({"type":["hello"]})", IgnoredRequest {});
        row("unknown type", R"({"type":"tasks","id":"t","goal":"g"})", IgnoredRequest {});
        row("types are exact", R"({"type":"Hello"})", IgnoredRequest {});
        row("empty object", "{}", IgnoredRequest {});

        row("cut short", R"({"type":"hello")", std::nullopt);
        row("garbage after the object", R"({"type":"stop"} {"type":"stop"})", std::nullopt);
        row("an array of messages", R"([{"type":"hello"}])", std::nullopt);
        row("a bare text", R"("hello")", std::nullopt);
        row("nothing", "", std::nullopt);
        row("not JSON", "type=hello", std::nullopt);
    }
    void parses()
    {
        QFETCH(QByteArray, raw);
        QFETCH(Expected, expected);
        const Parsed parsed = parse(raw);
        QCOMPARE(describe(parsed), describe(expected.parsed));
        QVERIFY(parsed == expected.parsed);
    }
};

VANTORO_TEST(ClientRequestTest, QCoreApplication)
#include "client_request_test.moc"
