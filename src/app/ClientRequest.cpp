/*
 * Turns a JSON message from a client into one typed request, chosen by its "type" through a table
 * of reader functions. Readers check form only: a value outside its limits is mostly passed on as
 * missing, so the code that handles the request can still answer it. Messages of unknown type, and
 * tasks without an id or goal, become IgnoredRequest.
 */
#include "app/ClientRequest.h"

#include "core/Json.h"
#include "core/Text.h"

#include <QHash>

namespace app {

namespace {

using core::json::optionalText;
using core::json::text;

const QString kIdKey = QStringLiteral("id");

// The id is kept as sent, whatever its JSON type. A missing one becomes null, because inserting an
// undefined value into a QJsonObject removes the key instead.
QJsonValue idOf(const QJsonObject& message)
{
    const QJsonValue id = message.value(kIdKey);
    return id.isUndefined() ? QJsonValue(QJsonValue::Null) : id;
}

// Rejects rather than cuts: a text that is too long comes out as none, just like one that was
// never sent.
std::optional<QString> withinLength(std::optional<QString> value, int shortest, int longest)
{
    if (!value)
        return std::nullopt;
    const int length = core::text::length(*value);
    if (length < shortest || length > longest)
        return std::nullopt;
    return value;
}

ClientRequest readHello(const QJsonObject& message)
{
    return HelloRequest { idOf(message) };
}

// The key is a bearer token in a header of every request: visible ASCII only,
// so no line break can add a header and no NUL can shorten what is stored.
std::optional<QString> bearerToken(std::optional<QString> value)
{
    if (!value || value->isEmpty() || value->size() > ConnectRequest::kLongestKey)
        return std::nullopt;
    for (const QChar unit : std::as_const(*value)) {
        // The range leaves out the space (0x20) and DEL (0x7f) as well as line breaks, so "ab cd"
        // is refused whole.
        if (unit.unicode() < 0x21 || unit.unicode() > 0x7e)
            return std::nullopt;
    }
    return value;
}

// A bad key still yields a ConnectRequest, with the key empty, so the page gets an error under its
// id. The base is not checked here; AccountPairing compares it with the page's origin.
ClientRequest readConnect(const QJsonObject& message)
{
    return ConnectRequest { idOf(message), bearerToken(optionalText(message, QStringLiteral("key"))),
        optionalText(message, QStringLiteral("base")) };
}

ClientRequest readInventory(const QJsonObject& message)
{
    return InventoryRequest { idOf(message) };
}

// An action that is too long is dropped, while a name that is too long is cut to its first
// characters. The minimum of 0 lets an empty action through.
ClientRequest readSystem(const QJsonObject& message)
{
    return SystemRequest { idOf(message),
        withinLength(optionalText(message, QStringLiteral("action")), 0, SystemRequest::kLongestAction),
        core::json::integer(message, QStringLiteral("value")),
        core::text::firstChars(text(message, QStringLiteral("name")), SystemRequest::kLongestName) };
}

// The minimum of 1 makes an empty name the same as a missing one.
ClientRequest readOpenApp(const QJsonObject& message)
{
    return OpenAppRequest { idOf(message),
        withinLength(optionalText(message, QStringLiteral("name")), 1, OpenAppRequest::kLongestName) };
}

ClientRequest readCall(const QJsonObject& message)
{
    return CallRequest { core::json::flag(message, QStringLiteral("on")),
        text(message, QStringLiteral("phase"), QStringLiteral("listening")), text(message, QStringLiteral("text")) };
}

// Unlike the readers that use idOf, this one needs the id to be there as text, and without it or a
// goal no task is made.
ClientRequest readTask(const QJsonObject& message)
{
    const std::optional<QString> id = optionalText(message, kIdKey);
    const std::optional<QString> goal = optionalText(message, QStringLiteral("goal"));
    if (!id || !goal)
        return IgnoredRequest {};
    return TaskRequest { *id, *goal, text(message, QStringLiteral("context")) };
}

ClientRequest readAnswer(const QJsonObject& message)
{
    return AnswerRequest { text(message, kIdKey), text(message, QStringLiteral("text")) };
}

ClientRequest readNote(const QJsonObject& message)
{
    return NoteRequest { text(message, kIdKey), text(message, QStringLiteral("text")) };
}

ClientRequest readStop(const QJsonObject&)
{
    return StopRequest {};
}

} // namespace

ClientRequest parseClientRequest(const QJsonObject& message)
{
    using Parse = ClientRequest (*)(const QJsonObject&);
    // Built once, on the first call. A new message type needs its reader and an entry here, or it
    // is ignored.
    static const QHash<QString, Parse> parsers {
        { QStringLiteral("hello"), &readHello },
        { QStringLiteral("connect"), &readConnect },
        { QStringLiteral("inventory"), &readInventory },
        { QStringLiteral("system"), &readSystem },
        { QStringLiteral("openApp"), &readOpenApp },
        { QStringLiteral("call"), &readCall },
        { QStringLiteral("task"), &readTask },
        { QStringLiteral("answer"), &readAnswer },
        { QStringLiteral("note"), &readNote },
        { QStringLiteral("stop"), &readStop },
    };
    // For a type not in the table QHash::value gives a null pointer, which the next line turns
    // into IgnoredRequest.
    const Parse parse = parsers.value(text(message, QStringLiteral("type")));
    return parse ? parse(message) : IgnoredRequest {};
}

} // namespace app
