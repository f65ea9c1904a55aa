#pragma once

#include "platform/Shot.h"
#include "platform/x11/RenderFormats.h"
#include "platform/x11/XcbConnection.h"

#include <xcb/render.h>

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

    // Where the area shows as it would look without the windows: the root
    // itself when none of them is over it, else a pixmap of the area's size,
    // valid until the next call. Nothing when the server cannot leave windows out.
    struct Source {
        xcb_drawable_t drawable;
        QRect area;
    };
    std::optional<Source> without(QRect rootArea, const WindowSet& excluding);

private:
    struct TopLevel {
        xcb_window_t window;
        QRect outer; // root coordinates, border included
        xcb_visualid_t visual;
        QRegion shape; // root coordinates
    };
    struct Scene {
        QList<TopLevel> tops; // viewable, bottom to top
        // The top-level windows to leave out: the windows themselves, or the
        // window manager's frames around them.
        WindowSet frames;
        bool compositorRunning = false;
    };
    bool start();
    // Everything in two round trips, whatever the number of windows.
    Scene readScene(const WindowSet& excluding);
    std::optional<xcb_pixmap_t> compose(QRect rootArea, const Scene& scene);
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
    RenderFormats formats_;
    xcb_pixmap_t scene_ = 0;
    xcb_render_picture_t scenePicture_ = 0;
    QSize sceneSize_;
};

} // namespace platform::x11
