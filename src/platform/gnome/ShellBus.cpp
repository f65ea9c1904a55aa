/*
 * Builds method calls to the Shell's D-Bus object from the configured name and path, and decodes
 * rectangles from D-Bus arguments.
 */
#include "platform/gnome/ShellBus.h"

#include "config/BuildConfig.h"

namespace platform::gnome {

QString shellBusName()
{
    return QString::fromUtf8(config::kShellBusName);
}

QDBusMessage shellCall(const char* method, const QVariantList& arguments)
{
    // The bus name doubles as the interface name, so changing it changes both.
    QDBusMessage message = QDBusMessage::createMethodCall(
        shellBusName(), QString::fromUtf8(config::kShellObjectPath), shellBusName(), QString::fromLatin1(method));
    message.setArguments(arguments);
    return message;
}

QRect shellRectangle(const QDBusArgument& argument)
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    argument.beginStructure();
    argument >> x >> y >> w >> h;
    argument.endStructure();
    return QRect(x, y, w, h);
}

} // namespace platform::gnome
