#include "platform/x11/TopLevelWindows.h"

#include <xcb/shape.h>

#include <vector>

namespace platform::x11 {

namespace {

// Window managers put the client one or two levels inside their frame.
constexpr int kDeepestClient = 4;

std::vector<xcb_window_t> children(XcbConnection& x, xcb_window_t window)
{
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(tree.get()));
}

// The window itself or its topmost descendant with WM_STATE.
std::optional<xcb_window_t> clientInside(XcbConnection& x, xcb_window_t window, int depth = 0)
{
    if (isClient(x, window))
        return window;
    if (depth == kDeepestClient)
        return std::nullopt;
    const std::vector<xcb_window_t> inner = children(x, window);
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) {
        if (const std::optional<xcb_window_t> client = clientInside(x, *it, depth + 1))
            return client;
    }
    return std::nullopt;
}

std::optional<QRect> rootArea(XcbConnection& x, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr));
    if (!geometry)
        return std::nullopt;
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// The client window of a top-level; a window no manager took on (override
// redirect) is its own client. Its pid may sit on the frame instead.
std::optional<ClientWindow> describe(XcbConnection& x, xcb_window_t topLevel)
{
    const xcb_window_t window = clientInside(x, topLevel).value_or(topLevel);
    const std::optional<QRect> area = rootArea(x, window);
    if (!area)
        return std::nullopt;
    std::optional<quint32> pid = windowPid(x, window);
    if (!pid && window != topLevel)
        pid = windowPid(x, topLevel);
    return ClientWindow { window, *area, pid };
}

bool takesInputAt(XcbConnection& x, xcb_window_t window, QPoint local)
{
    if (!x.hasExtension(&xcb_shape_id))
        return true;
    const Reply<xcb_shape_get_rectangles_reply_t> shape(xcb_shape_get_rectangles_reply(
        x.get(), xcb_shape_get_rectangles(x.get(), window, XCB_SHAPE_SK_INPUT), nullptr));
    if (!shape)
        return true;
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(shape.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(shape.get()); ++i) {
        if (QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height).contains(local))
            return true;
    }
    return false;
}

// The root's child that contains `window`.
std::optional<xcb_window_t> topLevelOf(XcbConnection& x, xcb_window_t window)
{
    while (window != XCB_WINDOW_NONE) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == x.root())
            return window;
        window = tree->parent;
    }
    return std::nullopt;
}

bool viewable(XcbConnection& x, xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
        && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

} // namespace

std::optional<ClientWindow> clientAt(XcbConnection& x, QPoint root)
{
    const std::vector<xcb_window_t> stack = children(x, x.root());
    // Ask about every window at once; the server answers in order.
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (const xcb_window_t window : stack) {
        attributes.push_back(xcb_get_window_attributes(x.get(), window));
        geometries.push_back(xcb_get_geometry(x.get(), window));
    }
    std::optional<xcb_window_t> hit;
    for (size_t i = stack.size(); i-- > 0;) {
        const Reply<xcb_get_window_attributes_reply_t> attribute(
            xcb_get_window_attributes_reply(x.get(), attributes[i], nullptr));
        const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x.get(), geometries[i], nullptr));
        if (hit || !attribute || !geometry || attribute->map_state != XCB_MAP_STATE_VIEWABLE
            || attribute->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        // Geometry counts the border outside the window's own corner.
        const int border = geometry->border_width;
        const QRect outer(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
        const QPoint inside = root - QPoint(geometry->x + border, geometry->y + border);
        if (outer.contains(root) && takesInputAt(x, stack[i], inside))
            hit = stack[i];
    }
    if (!hit)
        return std::nullopt;
    std::optional<ClientWindow> client = describe(x, *hit);
    if (!client || !client->pid)
        return std::nullopt;
    return client;
}

QList<xcb_window_t> clientWindows(XcbConnection& x)
{
    const QList<quint32> clients = propertyValues(x, x.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    if (!clients.isEmpty())
        return clients;
    QList<xcb_window_t> mapped;
    for (const xcb_window_t window : children(x, x.root())) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect
            && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
            mapped.append(window);
    }
    return mapped;
}

std::optional<ClientWindow> frontClient(XcbConnection& x)
{
    std::optional<xcb_window_t> front = rootWindowProperty(x, "_NET_ACTIVE_WINDOW");
    if (!front) {
        const Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
        if (!focus || focus->focus == XCB_INPUT_FOCUS_NONE)
            return std::nullopt;
        if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
            const Reply<xcb_query_pointer_reply_t> pointer(
                xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), x.root()), nullptr));
            if (!pointer || pointer->child == XCB_WINDOW_NONE)
                return std::nullopt;
            front = pointer->child;
        } else {
            front = focus->focus;
        }
    }
    const std::optional<xcb_window_t> topLevel = topLevelOf(x, *front);
    if (!topLevel || !viewable(x, *topLevel))
        return std::nullopt;
    return describe(x, *topLevel);
}

} // namespace platform::x11
