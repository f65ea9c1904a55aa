/*
 * Describes the active keyboard layout in two ways: a string that changes whenever the layout
 * does, and a table of the characters its keys type. The string comes straight from XKB requests,
 * the table from an XkbDevice snapshot. Both return nothing when XKB is unusable or the server
 * doesn't answer.
 */
#include "platform/x11/XkbKeyboardLayout.h"

#include "platform/x11/KeyPositions.h"

// xcb's XKB header names a field `explicit`, a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform::x11 {

XkbKeyboardLayout::XkbKeyboardLayout(XcbConnection& x)
    : x_(x)
    , device_(x)
{
}

std::optional<QString> XkbKeyboardLayout::identifier() const
{
    if (device_.id() < 0 || x_.broken())
        return std::nullopt;
    // The symbols name changes when the person loads another layout, the
    // group when they switch between the layouts they have.
    const Reply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(x_.get(), xcb_xkb_get_state(x_.get(), xcb_xkb_id_t(device_.id())), nullptr));
    const Reply<xcb_xkb_get_names_reply_t> names(xcb_xkb_get_names_reply(
        x_.get(), xcb_xkb_get_names(x_.get(), xcb_xkb_id_t(device_.id()), XCB_XKB_NAME_DETAIL_SYMBOLS), nullptr));
    if (!state || !names)
        return std::nullopt;
    xcb_xkb_get_names_value_list_t list;
    // The reply's tail varies with the counts and the mask in it, so it has to be unpacked with
    // the reply's own values.
    xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(names.get()), names->nTypes, names->indicators,
        names->virtualMods, names->groupNames, names->nKeys, names->nKeyAliases, names->nRadioGroups, names->which,
        &list);
    // The symbols name arrives as an atom, so its text takes one more request.
    const Reply<xcb_get_atom_name_reply_t> symbols(
        xcb_get_atom_name_reply(x_.get(), xcb_get_atom_name(x_.get(), list.symbolsName), nullptr));
    if (!symbols)
        return std::nullopt;
    // The text in the reply has no terminating zero; its length must be passed.
    const QString name
        = QString::fromUtf8(xcb_get_atom_name_name(symbols.get()), xcb_get_atom_name_name_length(symbols.get()));
    // Symbols "pc+us" with group 1 give "pc+us#1".
    return name + QLatin1Char('#') + QString::number(state->group);
}

std::optional<QList<QString>> XkbKeyboardLayout::characters() const
{
    const std::unique_ptr<XkbDevice::Snapshot> map = device_.snapshot();
    if (!map)
        return std::nullopt;
    const xkb_layout_index_t group = xkb_state_serialize_layout(map->state, XKB_STATE_LAYOUT_EFFECTIVE);
    QList<QString> result;
    // The index in the result is the key code, so a key without a character still adds an empty
    // string; skipping it would shift the ones after it.
    for (quint16 code = 0; code < 128; ++code) {
        QString typed;
        const std::optional<xcb_keycode_t> keycode = keys::keycode(code);
        const xkb_keysym_t* syms = nullptr;
        // Level 0 is the unmodified key. Keys with no symbol or several at that level stay empty.
        if (keycode && xkb_keymap_key_get_syms_by_level(map->keymap, *keycode, group, 0, &syms) == 1) {
            char utf8[8] = {};
            // The returned size includes the terminating zero: "a" gives 2, while a symbol without
            // text gives 0.
            if (xkb_keysym_to_utf8(syms[0], utf8, sizeof utf8) > 1)
                typed = QString::fromUtf8(utf8);
        }
        result.append(typed);
    }
    return result;
}

} // namespace platform::x11
