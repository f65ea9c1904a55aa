#pragma once

#include "platform/Overlays.h"
#include "platform/x11/ScreenLayout.h"
#include "platform/x11/XcbConnection.h"

#include <QSet>
#include <QSocketNotifier>

#include <memory>

namespace platform::x11 {

// Our overlays on X: override-redirect windows (no window manager frames,
// focuses, lists or hides them on another workspace) raised again whenever
// another window comes above, with XShape regions for clicks and for drawing
// without a compositor. Listens on a connection of its own, so the events it
// needs never reach the other backends, which select none.
class X11Overlays final : public Overlays {
    Q_OBJECT
public:
    // Nothing when no X display can be opened.
    static std::unique_ptr<X11Overlays> open();

    void adopt(quintptr window) override;
    void setInputRegion(quintptr window, const QRegion& region) override;
    void setVisibleRegion(quintptr window, const std::optional<QRegion>& region) override;
    bool composites() const override { return composites_; }
    QRect screenFrame() const override;
    QRect screenWorkArea() const override;
    QRectF screenInGlobalPoints() const override;
    void follow(const std::optional<QRectF>& area) override;
    // Global points are the root window's pixels.
    double globalPointsPerUnit() const override;

private:
    explicit X11Overlays(std::unique_ptr<XcbConnection> x);

    void listen();
    void readEvents();
    void handle(const xcb_generic_event_t& event);
    bool namesWorkArea(xcb_atom_t atom);
    void raiseSoon();
    void raiseAll();
    xcb_window_t topmostBelowPopups();
    bool isPopup(xcb_get_property_cookie_t typeAsked);
    std::optional<DisplayInfo> display(const ScreenLayout& layout) const;
    QRect monitorInRoot() const;
    QRect toQt(const QRect& root) const;

    std::unique_ptr<XcbConnection> x_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QList<xcb_window_t> adopted_;
    xcb_atom_t compositorSelection_ = XCB_NONE;
    bool composites_ = false;
    quint8 xfixesEvents_ = 0;
    quint8 randrEvents_ = 0;
    bool raisePending_ = false;
    QHash<xcb_atom_t, bool> workAreaAtoms_;
    // Where the task's pictures come from, in global points.
    std::optional<QRectF> followed_;
    // The window types of menus, tooltips and the like; asked at the first raise.
    QSet<xcb_atom_t> popupTypes_;
};

} // namespace platform::x11
