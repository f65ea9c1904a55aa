#include "platform/x11/ScreenLayout.h"

#include <xcb/randr.h>

#include <cmath>

namespace platform::x11 {

QPoint ScreenLayout::toRoot(QPointF global) const
{
    return QPoint(int(std::floor(global.x())), int(std::floor(global.y()))) + primaryInRoot;
}

std::optional<QPointF> ScreenLayout::pointer(XcbConnection& x) const
{
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), x.root()), nullptr));
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return fromRoot(QPoint(reply->root_x, reply->root_y));
}

QPointF ScreenLayout::fromRoot(QPoint root) const
{
    return QPointF(root - primaryInRoot);
}

namespace {

QList<DisplayInfo> randrMonitors(XcbConnection& x, QPoint& primaryInRoot)
{
    QList<DisplayInfo> monitors;
    if (!x.hasRandrMonitors())
        return monitors;
    const Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(x.get(), xcb_randr_get_monitors(x.get(), x.root(), 1), nullptr));
    if (!reply)
        return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& info = *it.data;
        if (info.width == 0 || info.height == 0)
            continue;
        DisplayInfo display;
        display.id = info.name;
        display.bounds = QRectF(info.x, info.y, info.width, info.height);
        if (info.primary)
            monitors.prepend(display);
        else
            monitors.append(display);
    }
    if (!monitors.isEmpty())
        primaryInRoot = monitors.first().bounds.topLeft().toPoint();
    return monitors;
}

} // namespace

ScreenLayout ScreenLayout::read(XcbConnection& x)
{
    ScreenLayout layout;
    if (x.broken())
        return layout;
    layout.displays = randrMonitors(x, layout.primaryInRoot);
    if (layout.displays.isEmpty()) {
        DisplayInfo whole;
        whole.id = 0;
        whole.bounds = QRectF(0, 0, x.screen()->width_in_pixels, x.screen()->height_in_pixels);
        layout.displays.append(whole);
    }
    for (DisplayInfo& display : layout.displays)
        display.bounds.translate(-QPointF(layout.primaryInRoot));
    return layout;
}

} // namespace platform::x11
