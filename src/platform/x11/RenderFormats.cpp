#include "platform/x11/RenderFormats.h"

namespace platform::x11 {

std::optional<RenderFormats> RenderFormats::query(XcbConnection& x)
{
    if (!x.hasExtension(&xcb_render_id))
        return std::nullopt;
    const Reply<xcb_render_query_version_reply_t> version(
        xcb_render_query_version_reply(x.get(), xcb_render_query_version(x.get(), 0, 11), nullptr));
    if (!version || (version->major_version == 0 && version->minor_version < 10))
        return std::nullopt;
    const Reply<xcb_render_query_pict_formats_reply_t> formats(
        xcb_render_query_pict_formats_reply(x.get(), xcb_render_query_pict_formats(x.get()), nullptr));
    if (!formats)
        return std::nullopt;
    RenderFormats known;
    for (auto f = xcb_render_query_pict_formats_formats_iterator(formats.get()); f.rem;
         xcb_render_pictforminfo_next(&f))
        known.withAlpha.insert(f.data->id, f.data->direct.alpha_mask != 0);
    for (auto s = xcb_render_query_pict_formats_screens_iterator(formats.get()); s.rem;
         xcb_render_pictscreen_next(&s)) {
        for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem; xcb_render_pictdepth_next(&d)) {
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem; xcb_render_pictvisual_next(&v))
                known.ofVisual.insert(v.data->visual, v.data->format);
        }
    }
    if (!known.ofVisual.contains(x.screen()->root_visual))
        return std::nullopt;
    return known;
}

} // namespace platform::x11
