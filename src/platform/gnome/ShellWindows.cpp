/*
 * Asks the Shell for its window list and the pointer position, each by one asynchronous call with
 * a time limit. A reply's signature is checked before it is unpacked, and a failed or unexpected
 * one gives nothing. An empty desktop is therefore an empty list, distinct from no answer.
 */
#include "platform/gnome/ShellWindows.h"

#include "platform/gnome/ShellBus.h"

#include <QDBusArgument>
#include <QDBusMessage>

#include <QCoroDBus>

namespace platform::gnome {

ShellWindows::ShellWindows(QDBusConnection bus)
    : bus_(std::move(bus))
{
}

QCoro::Task<std::optional<QList<ShellWindow>>> ShellWindows::windows()
{
    const QDBusMessage reply = co_await bus_.asyncCall(shellCall("Windows"), kCallTimeoutMs);
    // The unpacking below trusts this layout, so the two must change together.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1
        || reply.signature() != QLatin1String("a(uss(iiii)(iiii)b)"))
        co_return std::nullopt;
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    QList<ShellWindow> windows;
    list.beginArray();
    while (!list.atEnd()) {
        ShellWindow window;
        list.beginStructure();
        // Reading advances through the structure, so the fields must be taken in the signature's
        // order: number, two strings, two rectangles, flag.
        list >> window.pid >> window.application >> window.title;
        window.frame = shellRectangle(list);
        window.buffer = shellRectangle(list);
        list >> window.focused;
        list.endStructure();
        windows.append(window);
    }
    list.endArray();
    co_return windows;
}

QCoro::Task<std::optional<QPoint>> ShellWindows::pointer()
{
    const QDBusMessage reply = co_await bus_.asyncCall(shellCall("Pointer"), kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("ii"))
        co_return std::nullopt;
    co_return QPoint(reply.arguments().at(0).toInt(), reply.arguments().at(1).toInt());
}

} // namespace platform::gnome
