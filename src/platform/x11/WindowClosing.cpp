/*
 * Asks a window to close by client message and kills nothing. askToClose checks that the window
 * lists WM_DELETE_WINDOW, then picks the recipient: the root, for a window manager that announces
 * _NET_CLOSE_WINDOW, or else the window itself. Both ways end in send, which fills, sends and
 * flushes one message.
 */
#include "platform/x11/WindowClosing.h"

#include "platform/x11/WindowProperties.h"

namespace platform::x11 {

namespace {

// EWMH source indication: a pager acting for the person.
constexpr quint32 kSourcePager = 2;

bool takesDelete(XcbConnection& x, xcb_window_t window)
{
    return propertyValues(x, window, "WM_PROTOCOLS", XCB_ATOM_ATOM).contains(x.atom("WM_DELETE_WINDOW"));
}

bool windowManagerCloses(XcbConnection& x)
{
    return rootWindowProperty(x, "_NET_SUPPORTING_WM_CHECK")
        && propertyValues(x, x.root(), "_NET_SUPPORTED", XCB_ATOM_ATOM).contains(x.atom("_NET_CLOSE_WINDOW"));
}

// data may hold at most five values, the room in a message of format 32; unused slots stay zero.
void send(XcbConnection& x, xcb_window_t to, quint32 mask, xcb_window_t window, xcb_atom_t type,
    std::initializer_list<quint32> data)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    for (const quint32 value : data)
        event.data.data32[i++] = value;
    xcb_send_event(x.get(), 0, to, mask, reinterpret_cast<const char*>(&event));
    xcb_flush(x.get());
}

} // namespace

bool askToClose(XcbConnection& x, xcb_window_t window)
{
    if (!takesDelete(x, window))
        return false;
    if (windowManagerCloses(x)) {
        send(x, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, window,
            x.atom("_NET_CLOSE_WINDOW"), { XCB_CURRENT_TIME, kSourcePager });
    } else {
        send(x, window, XCB_EVENT_MASK_NO_EVENT, window, x.atom("WM_PROTOCOLS"),
            { x.atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME });
    }
    // True means that the window was asked, not that it has closed: the client may still refuse.
    return true;
}

} // namespace platform::x11
