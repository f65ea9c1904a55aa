#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QHash>

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform::x11 {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
// A reply or error from xcb, which the caller must free().
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Our own connection to the X server, apart from Qt's, so that the backends
// never disturb the toolkit's event handling.
class XcbConnection {
public:
    // Nothing when no X display can be opened.
    static std::unique_ptr<XcbConnection> open();
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    xcb_connection_t* get() const { return connection_; }
    xcb_screen_t* screen() const { return screen_; }
    xcb_window_t root() const { return screen_->root; }
    int screenNumber() const { return screenNumber_; }
    // The server went away (or never answered properly).
    bool broken() const;
    bool hasExtension(xcb_extension_t* extension) const;
    xcb_atom_t atom(const QByteArray& name);
    // The server lists monitors (RandR 1.5); asked once.
    bool hasRandrMonitors();
    // A compositing manager draws the screen (it owns _NET_WM_CM_S<screen>).
    bool compositorRunning();
    // Drops events and errors of requests nobody checked; we select no events.
    void discardEvents();

private:
    XcbConnection(xcb_connection_t* connection, xcb_screen_t* screen, int screenNumber);

    xcb_connection_t* connection_;
    xcb_screen_t* screen_;
    int screenNumber_;
    QHash<QByteArray, xcb_atom_t> atoms_;
    std::optional<bool> randrMonitors_;
};

} // namespace platform::x11
