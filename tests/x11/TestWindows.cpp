/*
 * Makes, changes and inspects plain X11 windows over a connection of its own, so that a test knows
 * what is on the screen. The methods that make windows go through create(), map the result and
 * call sync(), which returns once the server has handled what was sent before. Managed windows
 * then also wait for the window manager's frame, while the others are override-redirect and bypass
 * it. Making windows or reading the root dereferences screen_, which stays null when the
 * connection fails, so connected() has to be checked first.
 */
#include "TestWindows.h"

#include <bit>

#include <xcb/shape.h>

#include <QDeadlineTimer>
#include <QPainter>
#include <QThread>

#include <cstdlib>

namespace {

// Finds a 32-bit TrueColor visual, whose pixels have room for an alpha byte beside the three
// colours; 0 when the screen offers none.
xcb_visualid_t argbVisual(xcb_screen_t* screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        if (depths.data->depth != 32)
            continue;
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR)
                return visuals.data->visual_id;
        }
    }
    return 0;
}

} // namespace

TestWindows::TestWindows()
    : connection_(xcb_connect(nullptr, nullptr))
{
    if (!xcb_connection_has_error(connection_))
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
}

TestWindows::~TestWindows()
{
    // Closing the connection also makes the server destroy the windows, pixmaps and colormaps made
    // through it, so they need no clean-up one by one.
    xcb_disconnect(connection_);
}

bool TestWindows::connected() const
{
    return screen_ != nullptr;
}

QImage TestWindows::quadrants()
{
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 200, 150, Qt::red);
    painter.fillRect(200, 0, 200, 150, Qt::green);
    painter.fillRect(0, 150, 200, 150, Qt::blue);
    painter.fillRect(200, 150, 200, 150, Qt::yellow);
    return image;
}

xcb_window_t TestWindows::create(
    QRect area, quint8 depth, xcb_visualid_t visual, quint32 background, xcb_colormap_t colormap, bool managed)
{
    const xcb_window_t window = xcb_generate_id(connection_);
    // The values must stand in the order of the mask bits, lowest first: back pixel, border pixel,
    // override-redirect, colormap. Border and colormap are given explicitly because the server
    // refuses a window whose depth or visual differs from its parent's if it has to inherit them.
    const quint32 values[] = { background, 0, managed ? 0u : 1u, colormap };
    xcb_create_window(connection_, depth, window, screen_->root, qint16(area.x()), qint16(area.y()),
        quint16(area.width()), quint16(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
        XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_COLORMAP, values);
    if (managed) {
        // Asks the window manager to keep the place and size asked for (ICCCM WM_NORMAL_HINTS:
        // user position and size), instead of placing the window where it likes.
        quint32 hints[18]
            = { 1 | 2, quint32(area.x()), quint32(area.y()), quint32(area.width()), quint32(area.height()) };
        // Written before the callers map the window, since the window manager chooses the place
        // when it is asked to map it. The 13 fields not listed above are zero.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
            XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    }
    return window;
}

xcb_window_t TestWindows::picture(QRect area, const QImage& image, bool managed)
{
    const xcb_window_t window = create(
        area, screen_->root_depth, screen_->root_visual, screen_->black_pixel, screen_->default_colormap, managed);
    // A background pixmap: the server repaints it by itself whenever needed.
    // The pixels as the screen's depth lays them out (32-bit words for 24, 5-6-5 for 16).
    const QImage pixels = image.convertToFormat(screen_->root_depth == 16 ? QImage::Format_RGB16 : QImage::Format_RGB32)
                              .scaled(area.size());
    const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, screen_->root_depth, pixmap, window, quint16(area.width()), quint16(area.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection_);
    xcb_create_gc(connection_, gc, pixmap, 0, nullptr);
    // Sent in strips because X11 limits the length of one request: 300 rows go as four strips of
    // 64 and a last one of 44.
    for (int y = 0; y < pixels.height(); y += 64) {
        const int rows = qMin(64, pixels.height() - y);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, quint16(pixels.width()), quint16(rows), 0,
            qint16(y), 0, screen_->root_depth, quint32(pixels.bytesPerLine() * rows), pixels.constScanLine(y));
    }
    xcb_change_window_attributes(connection_, window, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window's background keeps the pixmap alive on the server, so its id can be given up here
    // without losing the picture.
    xcb_free_gc(connection_, gc);
    xcb_free_pixmap(connection_, pixmap);
    xcb_map_window(connection_, window);
    sync();
    if (managed)
        waitUntilFramed(window);
    return window;
}

xcb_window_t TestWindows::translucent(QRect area, QColor colour, bool managed)
{
    const xcb_visualid_t visual = argbVisual(screen_);
    // A visual other than the root's needs a colormap created for that same visual, or the window
    // is refused.
    const xcb_colormap_t colormap = xcb_generate_id(connection_);
    xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_NONE, colormap, screen_->root, visual);
    // Compositors expect premultiplied colours in such a window: white at alpha 128 becomes
    // 0x80808080, not 0x80ffffff.
    const QRgb premultiplied = qPremultiply(colour.rgba());
    const xcb_window_t window = create(area, 32, visual, premultiplied, colormap, managed);
    xcb_map_window(connection_, window);
    sync();
    if (managed)
        waitUntilFramed(window);
    return window;
}

void TestWindows::waitUntilFramed(xcb_window_t window)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        // A reparenting window manager moves the window into a frame of its own, so a parent other
        // than the root, on a viewable window, means the frame is there. Both replies can be null,
        // which counts as not framed yet.
        const bool framed
            = tree && tree->parent != screen_->root && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(tree);
        std::free(attributes);
        if (framed) {
            // Let the window manager draw its frame.
            QThread::msleep(200);
            return;
        }
        QThread::msleep(20);
    }
}

void TestWindows::unmap(xcb_window_t window)
{
    xcb_unmap_window(connection_, window);
    sync();
}

void TestWindows::recolour(xcb_window_t window, QColor colour)
{
    const quint32 pixel = colour.rgb() & 0xffffff;
    xcb_change_window_attributes(connection_, window, XCB_CW_BACK_PIXEL, &pixel);
    // A new background pixel does not show by itself; clearing repaints with it, and a width and
    // height of 0 reach to the window's far edges.
    xcb_clear_area(connection_, 0, window, 0, 0, 0, 0);
    sync();
}

void TestWindows::letClicksThrough(xcb_window_t window)
{
    // Sets an input shape of no rectangles: the pointer finds nothing to hit and its events go to
    // what lies below, while the window looks the same.
    xcb_shape_rectangles(
        connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0, nullptr);
    sync();
}

void TestWindows::warpPointer(QPoint root)
{
    // With no source window the jump is unconditional, and with the root as destination the point
    // is absolute rather than relative to the pointer.
    xcb_warp_pointer(connection_, XCB_NONE, screen_->root, 0, 0, 0, 0, qint16(root.x()), qint16(root.y()));
    sync();
}

void TestWindows::lower(xcb_window_t window)
{
    const quint32 below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    sync();
}

QImage TestWindows::rootPicture(QRect area)
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, qint16(area.x()), qint16(area.y()),
            quint16(area.width()), quint16(area.height()), ~0u),
        nullptr);
    // The server refuses an area that reaches outside the screen, and the caller then gets a null
    // picture.
    if (!reply)
        return {};
    // 24-bit depth arrives as 32-bit BGRX words on this server.
    const QImage view(xcb_get_image_data(reply), area.width(), area.height(), QImage::Format_RGB32);
    // The view only borrows the reply's memory, so the deep copy has to be made before the reply
    // is freed.
    QImage picture = view.copy();
    std::free(reply);
    return picture;
}

int TestWindows::keysDown()
{
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr);
    if (!keymap)
        return -1;
    int down = 0;
    // The keymap holds one bit for each keycode, so bytes 0x01 and 0x06 mean three keys down. A
    // result of 0 means none are held, which is why a failed query gives -1 instead.
    for (const quint8 byte : keymap->keys)
        down += std::popcount(byte);
    std::free(keymap);
    return down;
}

xcb_atom_t TestWindows::atom(const QByteArray& name)
{
    // The 0 asks the server to create the atom if the name is new, so XCB_ATOM_NONE comes back
    // only for a failed request.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, quint16(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

xcb_window_t TestWindows::popupMenu(QRect area, QColor colour)
{
    const xcb_window_t window
        = create(area, screen_->root_depth, screen_->root_visual, colour.rgb() & 0xffffff, screen_->default_colormap);
    const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    // Set before mapping, so that whoever notices the new window can already read its type.
    xcb_change_property(
        connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
    xcb_map_window(connection_, window);
    sync();
    return window;
}

xcb_window_t TestWindows::activeWindow()
{
    const xcb_atom_t active = atom("_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, screen_->root, active, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t window = XCB_WINDOW_NONE;
    // One window id is 4 bytes. A root without the property gives a length of 0, and the answer
    // stays XCB_WINDOW_NONE.
    if (property && xcb_get_property_value_length(property) == 4)
        window = *static_cast<xcb_window_t*>(xcb_get_property_value(property));
    std::free(property);
    return window;
}

bool TestWindows::waitForCompositor()
{
    // Let it paint its first frame.
    return waitForOwner("_NET_WM_CM_S0", 200);
}

bool TestWindows::waitForWindowManager()
{
    // Openbox drops requests that arrive while it starts up.
    return waitForOwner("WM_S0", 300);
}

// Window managers and compositors announce themselves by owning a selection named after the
// screen, here number 0. Owning it comes before being ready for work, so `settleMs` is slept after
// the owner appears, on top of the polling, which lasts up to 5 s.
bool TestWindows::waitForOwner(const QByteArray& name, int settleMs)
{
    const xcb_atom_t selection = atom(name);
    if (selection == XCB_ATOM_NONE)
        return false;
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        xcb_get_selection_owner_reply_t* owner
            = xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr);
        const bool owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        if (owned) {
            QThread::msleep(settleMs);
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

void TestWindows::sync()
{
    // The focus itself is of no interest: the server answers requests in order, so this reply
    // proves that the earlier ones have been handled.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // Events and errors are not read anywhere else here, so they are dropped before they pile up
    // in the queue.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        std::free(event);
}
