#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QImage>
#include <QRect>

// Windows a test puts on its X server, from a connection of their own (as
// another application's would be). Each call returns once the server has
// drawn what was asked.
class TestWindows {
public:
    TestWindows();
    ~TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    bool connected() const;
    // An opaque window showing `image` at `area` (root coordinates); `managed`
    // leaves it to the window manager, which frames it.
    xcb_window_t picture(QRect area, const QImage& image, bool managed = false);
    // A see-through window of one colour (a 32-bit visual, as overlays use);
    // `managed` leaves it to the window manager, which frames it.
    xcb_window_t translucent(QRect area, QColor colour, bool managed = false);
    // A menu as toolkits open them: unmanaged, typed a popup menu, opaque in `colour`.
    xcb_window_t popupMenu(QRect area, QColor colour);
    void unmap(xcb_window_t window);
    // Puts the window below every other one.
    void lower(xcb_window_t window);
    // Paints an opaque window all over in one colour.
    void recolour(xcb_window_t window, QColor colour);
    // Gives the window an empty input shape, as click-through overlays have.
    void letClicksThrough(xcb_window_t window);
    void warpPointer(QPoint root);
    // What the screen shows in `area` (root coordinates), as a person sees it.
    QImage rootPicture(QRect area);
    // The window manager's active window (_NET_ACTIVE_WINDOW), none without one.
    xcb_window_t activeWindow();
    // How many keys the server holds down now.
    int keysDown();
    // Waits until a compositing manager owns the screen; false after 5 s.
    bool waitForCompositor();
    // Waits until a window manager owns the screen and has settled; false after 5 s.
    bool waitForWindowManager();

    // Four 200 x 150 quadrants: red, green / blue, yellow.
    static QImage quadrants();

private:
    xcb_window_t create(QRect area, quint8 depth, xcb_visualid_t visual, quint32 background, xcb_colormap_t colormap,
        bool managed = false);
    void sync();
    xcb_atom_t atom(const QByteArray& name);
    void waitUntilFramed(xcb_window_t window);
    bool waitForOwner(const QByteArray& selection, int settleMs);

    xcb_connection_t* connection_;
    xcb_screen_t* screen_ = nullptr;
};
