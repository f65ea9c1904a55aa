#pragma once

#include "platform/x11/XcbConnection.h"

#include <xcb/render.h>

#include <QHash>

#include <optional>

namespace platform::x11 {

// The X server's Render picture formats: the one of each visual, and which
// of them keep alpha. Nothing when Render is missing or older than 0.10
// (filters and pad repeat, which scaling needs).
struct RenderFormats {
    QHash<xcb_visualid_t, xcb_render_pictformat_t> ofVisual;
    QHash<xcb_render_pictformat_t, bool> withAlpha;

    static std::optional<RenderFormats> query(XcbConnection& x);
};

} // namespace platform::x11
