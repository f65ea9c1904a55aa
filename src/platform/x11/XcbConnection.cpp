/*
 * Opens a private link to the X server, picks the default screen and answers questions about what
 * the server offers. Replies from xcb are held in Reply so they are freed on every path, and a
 * failed request shows up as an empty Reply instead of an error event. Atom numbers and the RandR
 * answer are remembered, while the compositor is looked up anew on each call.
 */
#include "platform/x11/XcbConnection.h"

#include <xcb/randr.h>

namespace platform::x11 {

std::unique_ptr<XcbConnection> XcbConnection::open()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error has to be asked for and the
    // object still has to be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Walks to the default screen: number 1 takes one step. Running out of screens leaves rem at
    // 0, which counts as failure below.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XcbConnection>(new XcbConnection(connection, screens.data, screenNumber));
}

XcbConnection::XcbConnection(xcb_connection_t* connection, xcb_screen_t* screen, int screenNumber)
    : connection_(connection)
    , screen_(screen)
    , screenNumber_(screenNumber)
{
}

XcbConnection::~XcbConnection()
{
    xcb_disconnect(connection_);
}

bool XcbConnection::broken() const
{
    return xcb_connection_has_error(connection_) != 0;
}

bool XcbConnection::hasExtension(xcb_extension_t* extension) const
{
    // The data belongs to xcb's cache and must not be freed.
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection_, extension);
    return data && data->present;
}

bool XcbConnection::hasRandrMonitors()
{
    if (randrMonitors_)
        return *randrMonitors_;
    // This early answer is not stored, so a later call checks again; once the version has been
    // asked, even a failed reply is remembered as false.
    if (broken() || !hasExtension(&xcb_randr_id))
        return false;
    const Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(connection_, xcb_randr_query_version(connection_, 1, 5), nullptr));
    randrMonitors_ = version && (version->major_version > 1 || version->minor_version >= 5);
    return *randrMonitors_;
}

xcb_atom_t XcbConnection::atom(const QByteArray& name)
{
    const auto known = atoms_.constFind(name);
    if (known != atoms_.cend())
        return *known;
    // The 0 makes the server create the atom if it doesn't exist yet. A failed request is not
    // cached and is retried next time.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, quint16(name.size()), name.constData()), nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    atoms_.insert(name, reply->atom);
    return reply->atom;
}

bool XcbConnection::compositorRunning()
{
    if (broken())
        return false;
    // On screen 0 this is _NET_WM_CM_S0.
    const xcb_atom_t selection = atom("_NET_WM_CM_S" + QByteArray::number(screenNumber_));
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

void XcbConnection::discardEvents()
{
    // Polling doesn't block, and it returns null on an empty queue or a broken connection, which
    // ends the loop.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        std::free(event);
}

} // namespace platform::x11
