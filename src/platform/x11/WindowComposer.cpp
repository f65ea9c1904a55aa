/*
 * Paints a screen area as it would look without a given set of windows. without is the way in: it
 * returns the root itself when nothing excluded covers the area, and otherwise has readScene take
 * a snapshot of the window stack and compose paint it into one pixmap. compose works out from the
 * top down what each window shows, then paints the background and the windows from the bottom up.
 * The pixmap is kept between calls and replaced when the size changes, so a caller must finish
 * with one Source before asking for the next.
 */
#include "platform/x11/WindowComposer.h"

#include <xcb/composite.h>
#include <xcb/shape.h>

#include <algorithm>
#include <vector>

namespace platform::x11 {

namespace {

// X carries positions as signed and sizes as unsigned 16-bit numbers, so the rectangle must fit
// those ranges or the casts change it.
xcb_rectangle_t rectangle(QRect r)
{
    return { qint16(r.x()), qint16(r.y()), quint16(r.width()), quint16(r.height()) };
}

} // namespace

WindowComposer::WindowComposer(XcbConnection& x)
    : x_(x)
{
}

WindowComposer::~WindowComposer()
{
    releaseScene();
}

bool WindowComposer::start()
{
    if (state_ != State::NotStarted)
        return state_ == State::Ready;
    // Set before the checks, so that each early return below leaves the composer unavailable for
    // good and later calls do not ask the server again.
    state_ = State::Unavailable;
    if (!x_.hasExtension(&xcb_composite_id) || !x_.hasExtension(&xcb_shape_id))
        return false;
    const Reply<xcb_composite_query_version_reply_t> composite(
        xcb_composite_query_version_reply(x_.get(), xcb_composite_query_version(x_.get(), 0, 4), nullptr));
    const Reply<xcb_shape_query_version_reply_t> shape(
        xcb_shape_query_version_reply(x_.get(), xcb_shape_query_version(x_.get()), nullptr));
    // Window pixmaps need Composite 0.2; empty input shapes need Shape 1.1.
    if (!composite || (composite->major_version == 0 && composite->minor_version < 2) || !shape
        || (shape->major_version == 1 && shape->minor_version < 1))
        return false;
    std::optional<RenderFormats> formats = RenderFormats::query(x_);
    if (!formats)
        return false;
    formats_ = std::move(*formats);
    // Automatic redirection keeps every top-level window's pixels in a pixmap
    // we can read, while the server goes on drawing the screen as before.
    const Reply<xcb_generic_error_t> error(xcb_request_check(
        x_.get(), xcb_composite_redirect_subwindows_checked(x_.get(), x_.root(), XCB_COMPOSITE_REDIRECT_AUTOMATIC)));
    if (error)
        return false;
    state_ = State::Ready;
    return true;
}

// Sends requests in batches and reads the replies afterwards, since waiting for each one would
// cost a round trip per window. The per-window requests need the tree's reply first, hence two
// batches. If the tree cannot be read, count is 0 and the scene has no windows.
WindowComposer::Scene WindowComposer::readScene(const WindowSet& excluding)
{
    Scene scene;
    const xcb_query_tree_cookie_t rootTree = xcb_query_tree(x_.get(), x_.root());
    // A window of ours that a window manager framed has the frame for parent.
    std::vector<xcb_query_tree_cookie_t> parents;
    for (const quint32 window : excluding)
        parents.push_back(xcb_query_tree(x_.get(), window));
    // By convention a compositing manager owns this selection while it runs, for example
    // _NET_WM_CM_S0 on screen 0.
    const xcb_get_selection_owner_cookie_t compositor
        = xcb_get_selection_owner(x_.get(), x_.atom("_NET_WM_CM_S" + QByteArray::number(x_.screenNumber())));
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x_.get(), rootTree, nullptr));
    const size_t count = tree ? size_t(xcb_query_tree_children_length(tree.get())) : 0;
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
    std::vector<xcb_get_window_attributes_cookie_t> attributes(count);
    std::vector<xcb_get_geometry_cookie_t> geometries(count);
    std::vector<xcb_shape_get_rectangles_cookie_t> shapes(count);
    for (size_t i = 0; i < count; ++i) {
        attributes[i] = xcb_get_window_attributes(x_.get(), children[i]);
        geometries[i] = xcb_get_geometry(x_.get(), children[i]);
        shapes[i] = xcb_shape_get_rectangles(x_.get(), children[i], XCB_SHAPE_SK_BOUNDING);
    }
    for (const xcb_query_tree_cookie_t cookie : parents) {
        const Reply<xcb_query_tree_reply_t> parent(xcb_query_tree_reply(x_.get(), cookie, nullptr));
        if (parent)
            scene.frames.insert(parent->parent);
    }
    // An unframed window has the root for parent, and the root is not a window to leave out. Such
    // a window gets into the set through excluding itself, on the next line.
    scene.frames.remove(x_.root());
    scene.frames.unite(excluding);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(x_.get(), compositor, nullptr));
    scene.compositorRunning = owner && owner->owner != XCB_NONE;
    for (size_t i = 0; i < count; ++i) {
        const Reply<xcb_get_window_attributes_reply_t> attribute(
            xcb_get_window_attributes_reply(x_.get(), attributes[i], nullptr));
        const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x_.get(), geometries[i], nullptr));
        const Reply<xcb_shape_get_rectangles_reply_t> shape(
            xcb_shape_get_rectangles_reply(x_.get(), shapes[i], nullptr));
        // A window destroyed since the tree was read has no replies, and an input-only window has
        // no pixels. All three replies are taken before this test, so a skipped window leaves none
        // waiting.
        if (!attribute || !geometry || attribute->map_state != XCB_MAP_STATE_VIEWABLE
            || attribute->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        const int border = geometry->border_width;
        // The reported size leaves out the border, but the position is the border's outer corner:
        // 100 by 50 at (10, 20) with a border of 2 gives an outer rectangle of 104 by 54 at (10,
        // 20) and an inside corner at (12, 22).
        TopLevel top { children[i],
            QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border),
            attribute->visual, {} };
        if (shape) {
            // The bounding shape counts from the window's inside corner.
            const QPoint inside = top.outer.topLeft() + QPoint(border, border);
            const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(shape.get());
            for (int r = 0; r < xcb_shape_get_rectangles_rectangles_length(shape.get()); ++r)
                top.shape += QRect(rects[r].x, rects[r].y, rects[r].width, rects[r].height).translated(inside);
            // A bounding shape may reach past the window, where there are no pixels to copy.
            top.shape &= top.outer;
        } else {
            top.shape = top.outer;
        }
        scene.tops.append(top);
    }
    return scene;
}

std::optional<WindowComposer::Source> WindowComposer::without(QRect rootArea, const WindowSet& excluding)
{
    const Source plain { x_.root(), rootArea };
    if (excluding.isEmpty())
        return plain;
    // Asked only here, so that a picture with nothing to exclude needs neither Composite nor
    // Shape.
    if (!start())
        return std::nullopt;
    const Scene scene = readScene(excluding);
    const bool covered = std::any_of(scene.tops.cbegin(), scene.tops.cend(),
        [&](const TopLevel& top) { return scene.frames.contains(top.window) && top.shape.intersects(rootArea); });
    if (!covered)
        return plain;
    const std::optional<xcb_pixmap_t> composed = compose(rootArea, scene);
    if (!composed)
        return std::nullopt;
    // The pixmap has its own origin: an area of 300 by 200 at (100, 50) comes back as 300 by 200
    // at (0, 0).
    return Source { *composed, QRect(QPoint(), rootArea.size()) };
}

std::optional<xcb_pixmap_t> WindowComposer::compose(QRect rootArea, const Scene& scene)
{
    if (!ensureScene(rootArea.size()))
        return std::nullopt;
    // From the top down, find what each window still shows, so that every
    // pixel is painted once: a full-screen window hides the rest for free.
    struct Layer {
        TopLevel top;
        bool blend;
    };
    QList<Layer> layers;
    QRegion hidden;
    for (auto it = scene.tops.crbegin(); it != scene.tops.crend(); ++it) {
        // An excluded window gets no layer and adds nothing to hidden, so whatever lies under it
        // is painted.
        if (scene.frames.contains(it->window))
            continue;
        // Without a picture format the window cannot be painted; skipping it before hidden grows
        // lets the windows below fill its place.
        const std::optional<xcb_render_pictformat_t> format = formatFor(it->visual);
        if (!format)
            continue;
        TopLevel top = *it;
        top.shape = top.shape.intersected(rootArea).subtracted(hidden);
        if (top.shape.isEmpty())
            continue;
        const bool translucent = scene.compositorRunning && hasAlpha(*format);
        // A translucent window hides nothing, because what lies beneath must be painted for it to
        // blend with.
        if (!translucent)
            hidden += top.shape;
        // The walk goes from top to bottom, so prepending leaves the layers bottom first, the
        // order that blending needs.
        layers.prepend({ top, translucent });
    }
    // If an opaque window fills the area, hidden covers all of it and no background is painted.
    const QRegion desktop = QRegion(rootArea).subtracted(hidden);
    if (!desktop.isEmpty())
        paintBackground(desktop, rootArea);
    for (const Layer& layer : layers)
        paintWindow(layer.top, rootArea, layer.blend);
    // The painting requests are unchecked, so an error, say from a window destroyed since
    // readScene, is not returned here; after the painting only a broken connection gives up the
    // picture.
    x_.discardEvents();
    if (x_.broken())
        return std::nullopt;
    return scene_;
}

// Moves the region from root to scene coordinates, for example (110, 60) to (10, 10) for an area
// at (100, 50). The clip stays on scenePicture_ until the next call, so each painter must set its
// own first.
void WindowComposer::clipTo(const QRegion& rootRegion, QRect rootArea)
{
    std::vector<xcb_rectangle_t> clip;
    for (const QRect& r : rootRegion)
        clip.push_back(rectangle(r.translated(-rootArea.topLeft())));
    xcb_render_set_picture_clip_rectangles(x_.get(), scenePicture_, 0, 0, quint32(clip.size()), clip.data());
}

void WindowComposer::paintBackground(const QRegion& region, QRect rootArea)
{
    clipTo(region, rootArea);
    if (paintHelperBackground(rootArea))
        return;
    // A compositing manager owns the redirection of the desktop and paints
    // its background itself: the wallpaper where desktop programs publish
    // it, tiled, or else the grey that xcompmgr and its descendants fill with.
    const xcb_rectangle_t all = rectangle(QRect(QPoint(), rootArea.size()));
    for (const char* name : { "_XROOTPMAP_ID", "_XSETROOT_ID" }) {
        const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            x_.get(), xcb_get_property(x_.get(), 0, x_.root(), x_.atom(name), XCB_ATOM_PIXMAP, 0, 1), nullptr));
        // A property that is missing or of another type comes back without a value, so the length
        // test catches both.
        if (!property || xcb_get_property_value_length(property.get()) < 4)
            continue;
        const xcb_pixmap_t wallpaper = *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(property.get()));
        const xcb_render_picture_t picture = xcb_generate_id(x_.get());
        const quint32 repeat = 1;
        const Reply<xcb_generic_error_t> refused(xcb_request_check(x_.get(),
            xcb_render_create_picture_checked(
                x_.get(), picture, wallpaper, *formatFor(x_.screen()->root_visual), XCB_RENDER_CP_REPEAT, &repeat)));
        // A stale property names a pixmap that is gone.
        if (refused)
            continue;
        // The source offset is the area's place on the root, so the tiles line up with the screen:
        // with a wallpaper 1920 wide, an area starting at x 2500 begins 580 pixels into the second
        // tile.
        xcb_render_composite(x_.get(), XCB_RENDER_PICT_OP_SRC, picture, XCB_NONE, scenePicture_, qint16(rootArea.x()),
            qint16(rootArea.y()), 0, 0, 0, 0, all.width, all.height);
        xcb_render_free_picture(x_.get(), picture);
        return;
    }
    const xcb_render_color_t grey { 0x8080, 0x8080, 0x8080, 0xffff };
    // The rectangle spans the whole scene, but the clip set at the top keeps the fill to the part
    // where the desktop shows.
    xcb_render_fill_rectangles(x_.get(), XCB_RENDER_PICT_OP_SRC, scenePicture_, grey, 1, &all);
}

// Returns false, with nothing painted, when the server refuses the manual redirection, as it does
// when another client already holds it for the root's children; paintBackground then finds the
// background another way.
bool WindowComposer::paintHelperBackground(QRect rootArea)
{
    // A window that borrows the root's background, kept off the screen by a
    // manual redirection, shows the bare desktop. It lives only for this
    // picture, so that it never stands in a compositing manager's way; an
    // empty input shape keeps the pointer from ever noticing it.
    const xcb_window_t helper = xcb_generate_id(x_.get());
    // The values follow the bit order of the mask: the background, then override-redirect, which
    // keeps a window manager from framing the helper. A parent-relative background needs the
    // parent's depth, hence the depth and visual of the root.
    const quint32 values[] = { XCB_BACK_PIXMAP_PARENT_RELATIVE, 1 };
    xcb_create_window(x_.get(), XCB_COPY_FROM_PARENT, helper, x_.root(), qint16(rootArea.x()), qint16(rootArea.y()),
        quint16(rootArea.width()), quint16(rootArea.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        x_.screen()->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_shape_rectangles(
        x_.get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, helper, 0, 0, 0, nullptr);
    const quint32 below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(x_.get(), helper, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    const Reply<xcb_generic_error_t> refused(xcb_request_check(
        x_.get(), xcb_composite_redirect_window_checked(x_.get(), helper, XCB_COMPOSITE_REDIRECT_MANUAL)));
    if (refused) {
        xcb_destroy_window(x_.get(), helper);
        return false;
    }
    // Mapped only after the redirection is confirmed, or it would flash on the screen, and before
    // its pixmap is named, since the server gives a pixmap only for a viewable window.
    xcb_map_window(x_.get(), helper);
    const xcb_pixmap_t pixmap = xcb_generate_id(x_.get());
    xcb_composite_name_window_pixmap(x_.get(), helper, pixmap);
    const xcb_render_picture_t picture = xcb_generate_id(x_.get());
    xcb_render_create_picture(x_.get(), picture, pixmap, *formatFor(x_.screen()->root_visual), 0, nullptr);
    xcb_render_composite(x_.get(), XCB_RENDER_PICT_OP_SRC, picture, XCB_NONE, scenePicture_, 0, 0, 0, 0, 0, 0,
        quint16(rootArea.width()), quint16(rootArea.height()));
    xcb_render_free_picture(x_.get(), picture);
    xcb_free_pixmap(x_.get(), pixmap);
    xcb_destroy_window(x_.get(), helper);
    return true;
}

void WindowComposer::paintWindow(const TopLevel& top, QRect rootArea, bool blend)
{
    clipTo(top.shape, rootArea);
    const xcb_pixmap_t pixmap = xcb_generate_id(x_.get());
    xcb_composite_name_window_pixmap(x_.get(), top.window, pixmap);
    const xcb_render_picture_t picture = xcb_generate_id(x_.get());
    xcb_render_create_picture(x_.get(), picture, pixmap, *formatFor(top.visual), 0, nullptr);
    // The window's pixmap includes the border, so it is placed by the outer corner: a window at
    // (150, 90) in an area at (100, 50) goes to (50, 40). A window that starts left of or above
    // the area gets a negative position, and the rest is cut off.
    const QPoint at = top.outer.topLeft() - rootArea.topLeft();
    // Without a compositing manager the server shows translucent windows
    // opaque; the picture must show what the person sees.
    xcb_render_composite(x_.get(), blend ? XCB_RENDER_PICT_OP_OVER : XCB_RENDER_PICT_OP_SRC, picture, XCB_NONE,
        scenePicture_, 0, 0, 0, 0, qint16(at.x()), qint16(at.y()), quint16(top.outer.width()),
        quint16(top.outer.height()));
    xcb_render_free_picture(x_.get(), picture);
    xcb_free_pixmap(x_.get(), pixmap);
}

bool WindowComposer::ensureScene(QSize size)
{
    // The old picture need not be cleared, because the opaque layers and the background that
    // compose paints cover the whole area between them.
    if (scene_ && sceneSize_ == size)
        return true;
    releaseScene();
    scene_ = xcb_generate_id(x_.get());
    xcb_create_pixmap(
        x_.get(), x_.screen()->root_depth, scene_, x_.root(), quint16(size.width()), quint16(size.height()));
    scenePicture_ = xcb_generate_id(x_.get());
    xcb_render_create_picture(x_.get(), scenePicture_, scene_, *formatFor(x_.screen()->root_visual), 0, nullptr);
    sceneSize_ = size;
    return !x_.broken();
}

void WindowComposer::releaseScene()
{
    if (!scene_)
        return;
    // A broken connection can take no requests. The ids are forgotten either way, so a second call
    // does nothing.
    if (!x_.broken()) {
        xcb_render_free_picture(x_.get(), scenePicture_);
        xcb_free_pixmap(x_.get(), scene_);
    }
    scene_ = 0;
    scenePicture_ = 0;
}

std::optional<xcb_render_pictformat_t> WindowComposer::formatFor(xcb_visualid_t visual) const
{
    const auto found = formats_.ofVisual.constFind(visual);
    if (found == formats_.ofVisual.cend())
        return std::nullopt;
    return *found;
}

// A format that is not listed counts as opaque, so its window is copied and not blended.
bool WindowComposer::hasAlpha(xcb_render_pictformat_t format) const
{
    return formats_.withAlpha.value(format, false);
}

} // namespace platform::x11
