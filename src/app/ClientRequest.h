#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <variant>

namespace app {

// What a client asks, read once from its message. Replies echo `id` as it came,
// whatever its JSON type, and as null when the message had none.

struct HelloRequest {
    QJsonValue id;
    bool operator==(const HelloRequest&) const = default;
};

struct ConnectRequest {
    QJsonValue id;
    // Nothing when missing, not text, empty, longer than `kLongestKey` or not
    // all visible ASCII.
    std::optional<QString> key;
    // Nothing when missing or not text: the page's own origin is meant.
    std::optional<QString> base;
    static constexpr int kLongestKey = 399;
    bool operator==(const ConnectRequest&) const = default;
};

struct InventoryRequest {
    QJsonValue id;
    bool operator==(const InventoryRequest&) const = default;
};

struct SystemRequest {
    QJsonValue id;
    // Nothing when missing, not text or longer than `kLongestAction`: refused.
    std::optional<QString> action;
    // The number's whole part, kept within the int range; nothing for no number.
    std::optional<int> value;
    // Cut to `kLongestName` characters.
    QString name;
    static constexpr int kLongestAction = 40;
    static constexpr int kLongestName = 60;
    bool operator==(const SystemRequest&) const = default;
};

struct OpenAppRequest {
    QJsonValue id;
    // Nothing unless text of 1 to `kLongestName` characters: refused.
    std::optional<QString> name;
    static constexpr int kLongestName = 60;
    bool operator==(const OpenAppRequest&) const = default;
};

// The web app's voice call, for the island.
struct CallRequest {
    bool on = false;
    QString phase;
    QString text;
    bool operator==(const CallRequest&) const = default;
};

// Only a message with a text `id` and a text `goal` is a task.
struct TaskRequest {
    QString id;
    QString goal;
    QString context;
    bool operator==(const TaskRequest&) const = default;
};

struct AnswerRequest {
    QString id;
    QString text;
    bool operator==(const AnswerRequest&) const = default;
};

struct NoteRequest {
    QString id;
    QString text;
    bool operator==(const NoteRequest&) const = default;
};

struct StopRequest {
    bool operator==(const StopRequest&) const = default;
};

// No type, a type nobody handles, or a task without its id and goal.
struct IgnoredRequest {
    bool operator==(const IgnoredRequest&) const = default;
};

using ClientRequest = std::variant<IgnoredRequest, HelloRequest, ConnectRequest, InventoryRequest, SystemRequest,
    OpenAppRequest, CallRequest, TaskRequest, AnswerRequest, NoteRequest, StopRequest>;

// Every field rule of the message vocabulary: missing or mistyped optional
// fields read as their defaults, invalid required ones as nothing.
ClientRequest parseClientRequest(const QJsonObject& message);

} // namespace app
