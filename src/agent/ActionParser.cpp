#include "agent/ActionParser.h"

#include "core/Json.h"
#include "core/Text.h"
#include "platform/input/Input.h"

#include <QHash>
#include <QJsonArray>

#include <cmath>

namespace agent {

namespace {

constexpr int kKeyHoldMs = 30;
constexpr double kLongestHoldS = 10;
constexpr double kLongestWaitS = 30;
constexpr int kLongestCommand = 1000;
// What the service says to the person: a summary, a question.
constexpr int kLongestSaying = 2000;
// Names of keys, applications, directions and commands.
constexpr int kLongestName = 200;
// Typing runs a character at a time; more than this is no single step.
constexpr int kLongestTyping = 10000;
constexpr int kLongestAddress = 8192;

// Every text the service sends is cut while it is read, so that no answer can
// make the host carry, show or echo megabytes.
QString text(const QJsonObject& object, const QString& key, const QString& fallback = {}, int n = kLongestName)
{
    return core::text::cut(core::json::text(object, key, fallback), n);
}

std::optional<QString> optionalText(const QJsonObject& object, const QString& key, int n)
{
    const std::optional<QString> read = core::json::optionalText(object, key);
    return read ? std::optional<QString>(core::text::cut(*read, n)) : std::nullopt;
}

std::optional<QPointF> point(const QJsonObject& input, const QString& key)
{
    const QJsonArray pair = input.value(key).toArray();
    if (pair.size() < 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return std::nullopt;
    return QPointF(pair.at(0).toDouble(), pair.at(1).toDouble());
}

// The modifiers named in `text` ("shift", "cmd+shift"); other words are ignored.
platform::ModifierFlags modifiers(const QJsonObject& input)
{
    platform::ModifierFlags flags = 0;
    const QStringList pieces = text(input, QStringLiteral("text")).split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces)
        flags |= platform::Input::modifier(piece).value_or(0);
    return flags;
}

int holdMs(bool hold, const QJsonObject& input)
{
    if (!hold)
        return kKeyHoldMs;
    const double seconds = core::json::number(input, QStringLiteral("duration")).value_or(1);
    if (seconds >= kLongestHoldS)
        return int(kLongestHoldS * 1000);
    if (seconds <= 0)
        return kKeyHoldMs;
    return int(std::trunc(seconds * 1000));
}

const QString kCoordinate = QStringLiteral("coordinate");

Action readClick(const QString& name, const QJsonObject& input, platform::MouseButton button, int count)
{
    return Click { name, button, count, point(input, kCoordinate), modifiers(input) };
}

Action readMouseMove(const QString& name, const QJsonObject& input)
{
    const std::optional<QPointF> to = point(input, kCoordinate);
    if (!to)
        return Refused { name, QStringLiteral("no coordinate") };
    return MouseMove { *to, modifiers(input) };
}

Action readMouseButton(const QJsonObject& input, bool down)
{
    return MouseButton { down, point(input, kCoordinate) };
}

Action readDrag(const QString& name, const QJsonObject& input)
{
    const std::optional<QPointF> to = point(input, kCoordinate);
    if (!to)
        return Refused { name, QStringLiteral("no coordinate") };
    return Drag { point(input, QStringLiteral("start_coordinate")), *to, modifiers(input) };
}

Action readScroll(const QString&, const QJsonObject& input)
{
    return Scroll { point(input, kCoordinate),
        text(input, QStringLiteral("scroll_direction"), QStringLiteral("down")).toLower(),
        core::json::integer(input, QStringLiteral("scroll_amount")).value_or(3) };
}

Action readType(const QString&, const QJsonObject& input)
{
    const QString typed = core::json::text(input, QStringLiteral("text"));
    const QString kept = core::text::cut(typed, kLongestTyping);
    if (kept.size() != typed.size()) {
        return Refused { QStringLiteral("type \"") + core::text::shorten(kept, 60) + QLatin1Char('"'),
            QStringLiteral("refused: at most 10000 characters can be typed in one step. Type it in parts") };
    }
    return Type { typed };
}

Action readKey(const QJsonObject& input, bool hold)
{
    return Key { hold, text(input, QStringLiteral("text")), holdMs(hold, input) };
}

Action readWait(const QString&, const QJsonObject& input)
{
    return Wait { std::clamp(core::json::number(input, QStringLiteral("duration")).value_or(1), 0.0, kLongestWaitS) };
}

Action readScreenshot(const QString&, const QJsonObject&)
{
    return Screenshot {};
}

Action readCursorPosition(const QString&, const QJsonObject&)
{
    return CursorPosition {};
}

Action readZoom(const QString&, const QJsonObject& input)
{
    QList<double> numbers;
    for (const QJsonValue& value : input.value(QStringLiteral("region")).toArray()) {
        if (value.isDouble())
            numbers.append(value.toDouble());
    }
    if (numbers.size() != 4)
        return Refused { QStringLiteral("zoom"), QStringLiteral("needs a region [x0,y0,x1,y1]") };
    return Zoom { { numbers[0], numbers[1], numbers[2], numbers[3] } };
}

Action computerUse(const QString& name, const QJsonObject& input)
{
    using Read = Action (*)(const QString& name, const QJsonObject& input);
    static const QHash<QString, Read> readers {
        { QStringLiteral("left_click"),
            [](const QString& name, const QJsonObject& input) {
                return readClick(name, input, platform::MouseButton::left, 1);
            } },
        { QStringLiteral("double_click"),
            [](const QString& name, const QJsonObject& input) {
                return readClick(name, input, platform::MouseButton::left, 2);
            } },
        { QStringLiteral("triple_click"),
            [](const QString& name, const QJsonObject& input) {
                return readClick(name, input, platform::MouseButton::left, 3);
            } },
        { QStringLiteral("right_click"),
            [](const QString& name, const QJsonObject& input) {
                return readClick(name, input, platform::MouseButton::right, 1);
            } },
        { QStringLiteral("middle_click"),
            [](const QString& name, const QJsonObject& input) {
                return readClick(name, input, platform::MouseButton::middle, 1);
            } },
        { QStringLiteral("mouse_move"), &readMouseMove },
        { QStringLiteral("left_mouse_down"),
            [](const QString&, const QJsonObject& input) { return readMouseButton(input, true); } },
        { QStringLiteral("left_mouse_up"),
            [](const QString&, const QJsonObject& input) { return readMouseButton(input, false); } },
        { QStringLiteral("left_click_drag"), &readDrag },
        { QStringLiteral("scroll"), &readScroll },
        { QStringLiteral("type"), &readType },
        { QStringLiteral("key"), [](const QString&, const QJsonObject& input) { return readKey(input, false); } },
        { QStringLiteral("hold_key"), [](const QString&, const QJsonObject& input) { return readKey(input, true); } },
        { QStringLiteral("wait"), &readWait },
        { QStringLiteral("screenshot"), &readScreenshot },
        { QStringLiteral("cursor_position"), &readCursorPosition },
        { QStringLiteral("zoom"), &readZoom },
    };
    const Read read = readers.value(name);
    return read ? read(name, input) : UnknownAction { QStringLiteral("cu"), name };
}

Action openUrl(const QString& written)
{
    const QString action = QStringLiteral("open_url ") + core::text::cut(written, kLongestName);
    if (written.size() > kLongestAddress)
        return Refused { action, QStringLiteral("that web address is too long") };
    const QUrl address(written, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return Refused { action, QStringLiteral("that is not a web address") };
    return OpenUrl { written, address };
}

Action runCommand(const QString& command, const std::optional<QString>& why)
{
    const QString action = QStringLiteral("run_command ") + core::text::shorten(command, 120);
    if (command.trimmed().isEmpty())
        return Refused { action, QStringLiteral("empty command") };
    if (core::text::length(command) > kLongestCommand || command.contains(QLatin1Char('\n'))
        || command.contains(QLatin1Char('\r'))) {
        return Refused { action,
            QStringLiteral("refused: a command must be one line and at most 1000 characters. Do it with simpler "
                           "steps or another way") };
    }
    return RunCommand { command, why };
}

} // namespace

Action parseAction(const QJsonObject& object)
{
    const QString kind = text(object, QStringLiteral("do"));
    const QString name = text(object, QStringLiteral("name"));
    if (kind == QLatin1String("cu"))
        return computerUse(name, core::json::object(object, QStringLiteral("input")));
    if (kind == QLatin1String("open_app"))
        return OpenApp { name };
    if (kind == QLatin1String("open_url"))
        return openUrl(core::json::text(object, QStringLiteral("url")));
    if (kind == QLatin1String("system")) {
        return QuickCommand { text(object, QStringLiteral("action")),
            core::json::integer(object, QStringLiteral("value")),
            optionalText(object, QStringLiteral("name"), kLongestName) };
    }
    if (kind == QLatin1String("run_command")) {
        return runCommand(text(object, QStringLiteral("command"), {}, kLongestCommand + 1),
            optionalText(object, QStringLiteral("why"), kLongestSaying));
    }
    if (kind == QLatin1String("ask"))
        return Ask { text(object, QStringLiteral("question"), {}, kLongestSaying) };
    if (kind == QLatin1String("confirm"))
        return Confirm { text(object, QStringLiteral("question"), {}, kLongestSaying) };
    if (kind == QLatin1String("done")) {
        return Done { text(object, QStringLiteral("summary"), QStringLiteral("Done."), kLongestSaying),
            core::json::flag(object, QStringLiteral("success"), true) };
    }
    return UnknownAction { kind, name };
}

} // namespace agent
