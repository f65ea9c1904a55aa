#pragma once

#include "platform/Shot.h"
#include "platform/x11/XcbConnection.h"

#include <xcb/render.h>

#include <QHash>
#include <QRect>
#include <QRegion>

#include <optional>

namespace platform::x11 {

// Rebuilds an area of the screen from the top-level windows' own pixmaps,
// leaving some windows out, so that our overlays never show in a picture
// and never have to be hidden (hiding flickers, and a compositing manager
// repaints too late for the grab).
class WindowComposer {
public:
    explicit WindowComposer(XcbConnection& x);
    ~WindowComposer();
    WindowComposer(const WindowComposer&) = delete;
    WindowComposer& operator=(const WindowComposer&) = delete;

    // Whether any of the windows is on screen over the area; when none is,
    // a plain grab of the root shows the same picture.
    bool covers(QRect rootArea, const WindowSet& excluding);
    // A pixmap of the area's size with the screen as it would look without
    // the windows, valid until the next call; nothing when it cannot be made.
    std::optional<xcb_pixmap_t> compose(QRect rootArea, const WindowSet& excluding);

private:
    struct TopLevel {
        xcb_window_t window;
        QRect outer; // root coordinates, border included
        xcb_visualid_t visual;
        QRegion shape; // root coordinates
    };
    bool start();
    // Bottom to top; with their shapes when asked.
    QList<TopLevel> viewableTopLevels(bool withShapes);
    // The top-level windows to leave out: the windows themselves, or the
    // window manager's frames around them.
    WindowSet framesOf(const QList<TopLevel>& tops, const WindowSet& excluding);
    void clipTo(const QRegion& rootRegion, QRect rootArea);
    void paintBackground(const QRegion& region, QRect rootArea);
    bool paintHelperBackground(QRect rootArea);
    void paintWindow(const TopLevel& top, QRect rootArea, bool blend);
    bool ensureScene(QSize size);
    void releaseScene();
    std::optional<xcb_render_pictformat_t> formatFor(xcb_visualid_t visual) const;
    bool hasAlpha(xcb_render_pictformat_t format) const;

    XcbConnection& x_;
    enum class State { NotStarted, Ready, Unavailable } state_ = State::NotStarted;
    QHash<xcb_visualid_t, xcb_render_pictformat_t> visualFormats_;
    QHash<xcb_render_pictformat_t, bool> formatAlpha_;
    xcb_pixmap_t scene_ = 0;
    xcb_render_picture_t scenePicture_ = 0;
    QSize sceneSize_;
};

} // namespace platform::x11
