/*
 * Reads what clients and the window manager publish as window properties. property is the one
 * place that asks the server for a value; the other functions check the format of its reply and
 * decode it as text or 32-bit values. Each read waits for the server, and a failed request looks
 * the same as a missing property.
 */
#include "platform/x11/WindowProperties.h"

namespace platform::x11 {

namespace {

// Long enough for any title worth reading.
constexpr quint32 kLongestProperty = 4096;

// If the property has another type, the server answers with the real type and no data, which
// counts as missing unless the caller takes any type. The length is asked in 32-bit units: 4096
// bytes are 1024 units, and a longer value is cut there.
Reply<xcb_get_property_reply_t> property(XcbConnection& x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x.get(), xcb_get_property(x.get(), 0, window, name, type, 0, kLongestProperty / 4), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE || (type != XCB_GET_PROPERTY_TYPE_ANY && reply->type != type))
        return nullptr;
    return reply;
}

QByteArray bytes(const xcb_get_property_reply_t& reply)
{
    if (reply.format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)), xcb_get_property_value_length(&reply));
}

// Serves any single 32-bit value, window ids as well as numbers; further values are ignored.
std::optional<quint32> cardinal(XcbConnection& x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply = property(x, window, name, type);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

} // namespace

std::optional<quint32> windowPid(XcbConnection& x, xcb_window_t window)
{
    return cardinal(x, window, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
}

std::optional<WindowClass> windowClass(XcbConnection& x, xcb_window_t window)
{
    const Reply<xcb_get_property_reply_t> reply = property(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (!reply)
        return std::nullopt;
    // Two NUL-terminated strings: the instance, then the class.
    const QList<QByteArray> names = bytes(*reply).split('\0');
    // "term" and "Term", each with its NUL, split into three pieces, the last one empty. A lone
    // name without a NUL gives one piece and is refused; with a NUL its class comes out empty,
    // which applicationOf turns down.
    if (names.size() < 2)
        return std::nullopt;
    return WindowClass { QString::fromLatin1(names[0]), QString::fromLatin1(names[1]) };
}

QString windowTitle(XcbConnection& x, xcb_window_t window)
{
    const xcb_atom_t utf8 = x.atom("UTF8_STRING");
    // A _NET_WM_NAME that is present but empty still wins over WM_NAME.
    if (const Reply<xcb_get_property_reply_t> name = property(x, window, x.atom("_NET_WM_NAME"), utf8))
        return QString::fromUtf8(bytes(*name));
    const Reply<xcb_get_property_reply_t> legacy = property(x, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
    if (!legacy)
        return QString();
    // STRING is Latin-1; some clients put UTF-8 here too.
    return legacy->type == utf8 ? QString::fromUtf8(bytes(*legacy)) : QString::fromLatin1(bytes(*legacy));
}

bool isClient(XcbConnection& x, xcb_window_t window)
{
    // WM_STATE is both the name of the property and its type.
    const xcb_atom_t state = x.atom("WM_STATE");
    return bool(property(x, window, state, state));
}

QList<quint32> propertyValues(XcbConnection& x, xcb_window_t window, const QByteArray& name, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply = property(x, window, x.atom(name), type);
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so 12 bytes make three values.
    return QList<quint32>(first, first + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<xcb_window_t> rootWindowProperty(XcbConnection& x, const QByteArray& name)
{
    const std::optional<quint32> window = cardinal(x, x.root(), x.atom(name), XCB_ATOM_WINDOW);
    // A property set to None, as when no window is active, counts as absent.
    if (!window || *window == XCB_WINDOW_NONE)
        return std::nullopt;
    return xcb_window_t(*window);
}

} // namespace platform::x11
