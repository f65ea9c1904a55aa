/*
 * Keeps the application's overlay windows above other windows but below menus, tooltips and the
 * like, and tells which screen they belong on. It works on an X connection of its own: adopt
 * registers a window, and from then on readEvents passes the connection's events to handle, which
 * asks for a raise through raiseSoon or emits a signal. The screen rectangles depend on followed_,
 * the area set by follow, and are read from the server afresh at each call. adopted_ is both the
 * list of windows to raise and their stacking order, the latest on top.
 */
#include "platform/x11/X11Overlays.h"

#include "platform/capture/DisplayChoice.h"
#include "platform/x11/ScreenLayout.h"
#include "platform/x11/WorkArea.h"

#include <xcb/randr.h>
#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace platform::x11 {

namespace {

std::vector<xcb_rectangle_t> rectanglesOf(const QRegion& region)
{
    std::vector<xcb_rectangle_t> result;
    for (const QRect& rect : region)
        result.push_back({ qint16(rect.x()), qint16(rect.y()), quint16(rect.width()), quint16(rect.height()) });
    return result;
}

double devicePixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

std::unique_ptr<X11Overlays> X11Overlays::open()
{
    std::unique_ptr<XcbConnection> x = XcbConnection::open();
    if (!x)
        return nullptr;
    return std::unique_ptr<X11Overlays>(new X11Overlays(std::move(x)));
}

X11Overlays::X11Overlays(std::unique_ptr<XcbConnection> x)
    : x_(std::move(x))
{
    xcb_connection_t* c = x_->get();
    // Substructure events on the root tell of top-level windows being mapped, restacked or
    // destroyed, and property events of changes to the work area. An event mask belongs to one
    // client, so what the toolkit selected on its own connection is untouched.
    const quint32 rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, x_->root(), XCB_CW_EVENT_MASK, &rootEvents);

    compositorSelection_ = x_->atom("_NET_WM_CM_S" + QByteArray::number(x_->screenNumber()));
    if (x_->hasExtension(&xcb_xfixes_id)) {
        // XFixes wants its version negotiated before any of its other requests.
        const Reply<xcb_xfixes_query_version_reply_t> version(
            xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
        if (version) {
            xfixesEvents_ = xcb_get_extension_data(c, &xcb_xfixes_id)->first_event;
            xcb_xfixes_select_selection_input(c, x_->root(), compositorSelection_,
                XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                    | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                    | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        }
    }
    if (x_->hasExtension(&xcb_randr_id)) {
        randrEvents_ = xcb_get_extension_data(c, &xcb_randr_id)->first_event;
        xcb_randr_select_input(c, x_->root(), XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
    }
    // Read after the selection events are asked for, so that a later change still arrives as an
    // event and none is missed in between.
    composites_ = x_->compositorRunning();
    xcb_flush(c);
}

void X11Overlays::listen()
{
    // Made with the first window: a socket notifier needs the application,
    // which the platform is made before.
    if (notifier_)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_->get()), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11Overlays::readEvents);
    // Replies read so far may have queued events that the socket will not announce again.
    QTimer::singleShot(0, this, &X11Overlays::readEvents);
}

void X11Overlays::adopt(quintptr window)
{
    const xcb_window_t id = xcb_window_t(window);
    // A second entry would give the window two places in the stacking order.
    if (adopted_.contains(id))
        return;
    adopted_.append(id);
    listen();
    // The server looks at this flag when a window is mapped, so adopt has to come before the
    // toolkit shows the window.
    const quint32 overrideRedirect = 1;
    xcb_change_window_attributes(x_->get(), id, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // Our connection hears when the window is mapped, so it can go on top at once.
    const quint32 events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_->get(), id, XCB_CW_EVENT_MASK, &events);
    // The toolkit maps the window on its own connection, which the server may
    // serve first: a window manager that sees the map before the override
    // frames the window and gives it the focus. One round trip settles it.
    std::free(xcb_get_input_focus_reply(x_->get(), xcb_get_input_focus(x_->get()), nullptr));
}

// Replaces the earlier input shape. An empty region gives no rectangles, and clicks then pass
// through to what lies beneath.
void X11Overlays::setInputRegion(quintptr window, const QRegion& region)
{
    const std::vector<xcb_rectangle_t> rects = rectanglesOf(region);
    xcb_shape_rectangles(x_->get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
        xcb_window_t(window), 0, 0, quint32(rects.size()), rects.data());
    xcb_flush(x_->get());
}

void X11Overlays::setVisibleRegion(quintptr window, const std::optional<QRegion>& region)
{
    if (!region) {
        // No mask takes the shape off and shows the whole window, while an empty region in the
        // other branch hides all of it.
        xcb_shape_mask(x_->get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, xcb_window_t(window), 0, 0, XCB_NONE);
    } else {
        const std::vector<xcb_rectangle_t> rects = rectanglesOf(*region);
        xcb_shape_rectangles(x_->get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
            xcb_window_t(window), 0, 0, quint32(rects.size()), rects.data());
    }
    xcb_flush(x_->get());
}

std::optional<DisplayInfo> X11Overlays::display(const ScreenLayout& layout) const
{
    return capture::displayFor(layout.displays, followed_, std::nullopt);
}

// The display's bounds are shifted by primaryInRoot to get root pixels: bounds starting at x -1920
// with the primary at x 1920 give root x 0. The result is empty when no display is found.
QRect X11Overlays::monitorInRoot() const
{
    const ScreenLayout layout = ScreenLayout::read(*x_);
    const std::optional<DisplayInfo> shown = display(layout);
    return shown ? shown->bounds.toRect().translated(layout.primaryInRoot) : QRect();
}

QRectF X11Overlays::screenInGlobalPoints() const
{
    const std::optional<DisplayInfo> shown = display(ScreenLayout::read(*x_));
    return shown ? shown->bounds : QRectF();
}

void X11Overlays::follow(const std::optional<QRectF>& area)
{
    // Each picture of a task names the same area: no need to ask the server again.
    if (area && area == followed_)
        return;
    const ScreenLayout layout = ScreenLayout::read(*x_);
    const auto bounds = [](const std::optional<DisplayInfo>& shown) { return shown ? shown->bounds : QRectF(); };
    // Before and after are both taken from this one layout, so the signal reports a changed choice
    // of display, not a changed layout.
    const QRectF before = bounds(display(layout));
    followed_ = area;
    if (!followed_) {
        // Without an area, the display under the pointer is taken now and kept in followed_, so
        // that later pointer moves do not change the screen.
        const std::optional<DisplayInfo> under
            = capture::displayFor(layout.displays, std::nullopt, layout.pointer(*x_));
        if (under)
            followed_ = under->bounds;
    }
    if (bounds(display(layout)) != before)
        Q_EMIT screensChanged();
}

// Position and size are rounded separately. At a ratio of 2, a rectangle of 1920 by 1050 at (1920,
// 30) becomes 960 by 525 at (960, 15).
QRect X11Overlays::toQt(const QRect& root) const
{
    const double ratio = devicePixelRatio();
    return QRect(QPoint(qRound(root.x() / ratio), qRound(root.y() / ratio)),
        QSize(qRound(root.width() / ratio), qRound(root.height() / ratio)));
}

double X11Overlays::globalPointsPerUnit() const
{
    return devicePixelRatio();
}

QRect X11Overlays::screenFrame() const
{
    return toQt(monitorInRoot());
}

QRect X11Overlays::screenWorkArea() const
{
    const QRect monitor = monitorInRoot();
    return toQt(readWorkArea(*x_, monitor));
}

void X11Overlays::readEvents()
{
    // handle may wait for replies, which can bring more events into the queue, so the loop runs
    // until none is left. Each event is ours to free.
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->get())) {
        handle(*event);
        std::free(event);
    }
}

void X11Overlays::handle(const xcb_generic_event_t& event)
{
    // The top bit only marks events that a client sent; errors have type 0 and end in the default
    // branch.
    const quint8 type = event.response_type & 0x7f;
    if (xfixesEvents_ && type == xfixesEvents_ + XCB_XFIXES_SELECTION_NOTIFY) {
        const bool now = x_->compositorRunning();
        // One compositing manager taking over from another may leave the answer the same, and then
        // no signal is sent.
        if (now != composites_) {
            composites_ = now;
            Q_EMIT compositingChanged(now);
        }
        return;
    }
    if (randrEvents_ && type == randrEvents_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY) {
        Q_EMIT screensChanged();
        return;
    }
    switch (type) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        // Only restacks of other top-level windows can put something above ours.
        if (configure.event == x_->root() && !adopted_.contains(configure.window))
            raiseSoon();
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        // Covers another window appearing above ours as well as one of ours being mapped.
        if (map.event == x_->root() || adopted_.contains(map.window))
            raiseSoon();
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (property.window == x_->root() && namesWorkArea(property.atom))
            Q_EMIT screensChanged();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto& destroy = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        // A dead id would break the chain of siblings in raiseAll, and the server may give the
        // number to another window.
        adopted_.removeAll(destroy.window);
        break;
    }
    default:
        break;
    }
}

bool X11Overlays::namesWorkArea(xcb_atom_t atom)
{
    // The root's properties change all the time (the active window, user times):
    // each atom is named once.
    const auto known = workAreaAtoms_.constFind(atom);
    if (known != workAreaAtoms_.cend())
        return *known;
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(x_->get(), xcb_get_atom_name(x_->get(), atom), nullptr));
    const QByteArray name = reply
        ? QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()))
        : QByteArray();
    // A failed lookup leaves the name empty and is remembered as no work area. The prefix takes in
    // the property of every desktop, such as _GTK_WORKAREAS_D0 and _GTK_WORKAREAS_D1.
    const bool names = name == "_NET_WORKAREA" || name == "_NET_CURRENT_DESKTOP" || name.startsWith("_GTK_WORKAREAS_D");
    workAreaAtoms_.insert(atom, names);
    return names;
}

void X11Overlays::raiseSoon()
{
    // A burst of restacks (a window being dragged) costs one raise per loop turn.
    if (raisePending_ || adopted_.isEmpty())
        return;
    raisePending_ = true;
    QTimer::singleShot(0, this, &X11Overlays::raiseAll);
}

// Takes the reply to a request already sent, so that topmostBelowPopups can ask about all windows
// at once. A window may list several types; one popup type is enough.
bool X11Overlays::isPopup(xcb_get_property_cookie_t typeAsked)
{
    const Reply<xcb_get_property_reply_t> type(xcb_get_property_reply(x_->get(), typeAsked, nullptr));
    if (!type || type->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(type.get()));
    const int count = xcb_get_property_value_length(type.get()) / 4;
    return std::any_of(atoms, atoms + count, [this](xcb_atom_t atom) { return popupTypes_.contains(atom); });
}

xcb_window_t X11Overlays::topmostBelowPopups()
{
    xcb_connection_t* c = x_->get();
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, x_->root()), nullptr));
    if (!tree)
        return XCB_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_window_attributes_cookie_t> attributesAsked;
    std::vector<xcb_get_property_cookie_t> typesAsked;
    attributesAsked.reserve(size_t(count));
    typesAsked.reserve(size_t(count));
    const xcb_atom_t type = x_->atom("_NET_WM_WINDOW_TYPE");
    // Filled at first use and then kept, as an atom keeps its meaning while the server runs.
    if (popupTypes_.isEmpty()) {
        for (const char* name : { "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                 "_NET_WM_WINDOW_TYPE_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_NOTIFICATION",
                 "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_DND" })
            popupTypes_.insert(x_->atom(name));
    }
    for (int i = 0; i < count; ++i) {
        attributesAsked.push_back(xcb_get_window_attributes(c, children[i]));
        typesAsked.push_back(xcb_get_property(c, 0, children[i], type, XCB_ATOM_ATOM, 0, 16));
    }
    // Children come bottom to top: the last one that is shown and no popup.
    // Every reply is read, so none is left queued.
    xcb_window_t topmost = XCB_NONE;
    for (int i = 0; i < count; ++i) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, attributesAsked[size_t(i)], nullptr));
        const bool popup = isPopup(typesAsked[size_t(i)]);
        // With a browser, one of our windows, a terminal and a tooltip from bottom to top, the
        // terminal is the answer. A popup type counts only together with override-redirect, so a
        // menu window that is managed like any other is one to stay above.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !adopted_.contains(children[i])
            && !(attributes->override_redirect && popup))
            topmost = children[i];
    }
    return topmost;
}

void X11Overlays::raiseAll()
{
    // Cleared first, so that a restack by another program, found by readEvents below, can schedule
    // a fresh raise.
    raisePending_ = false;
    // Above every other window (full-screen ones too), below the menus,
    // tooltips and notifications that programs put up above everything.
    xcb_window_t below = topmostBelowPopups();
    // Each window goes right above the one before it: with A and B adopted and T topmost, the
    // order becomes T, A, B. When there is nothing to stand on, A goes to the bottom, which keeps
    // it under any popups, and B right above A.
    for (const xcb_window_t window : std::as_const(adopted_)) {
        if (below == XCB_NONE) {
            const quint32 bottom = XCB_STACK_MODE_BELOW;
            xcb_configure_window(x_->get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &bottom);
        } else {
            // The values follow the bit order of the mask: the sibling, then the mode.
            const quint32 values[] = { below, XCB_STACK_MODE_ABOVE };
            xcb_configure_window(x_->get(), window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        }
        below = window;
    }
    xcb_flush(x_->get());
    // The raises answer with events of their own windows only, which change nothing.
    readEvents();
}

} // namespace platform::x11
