#pragma once

#include <QDBusArgument>
#include <QDBusMessage>
#include <QRect>

namespace platform::gnome {

// A call to the host's GNOME Shell extension.
QDBusMessage shellCall(const char* method, const QVariantList& arguments = {});

// The extension's bus name, which it owns only while enabled.
QString shellBusName();

// An `(iiii)` the extension sends: x, y, width, height.
QRect shellRectangle(const QDBusArgument& argument);

} // namespace platform::gnome
