#include "platform/x11/TextKeys.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform::x11 {

namespace {

xcb_keysym_t keysymFor(char32_t codePoint)
{
    // Latin-1 keysyms are the code points themselves; everything else
    // has a Unicode keysym.
    if ((codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff))
        return codePoint;
    return 0x01000000 + codePoint;
}

} // namespace

TextKeys::TextKeys(XcbConnection& x)
    : x_(x)
    , device_(x)
{
}

TextKeys::~TextKeys()
{
    restore();
}

bool TextKeys::readKeymap()
{
    spare_.clear();
    keymap_ = device_.snapshot();
    if (!keymap_)
        return false;

    const xcb_setup_t* setup = xcb_get_setup(x_.get());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        x_.get(), xcb_get_keyboard_mapping(x_.get(), setup->min_keycode, quint8(count)), nullptr));
    if (!mapping || mapping->keysyms_per_keycode == 0)
        return true;
    perKeycode_ = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int i = 0; i < count; ++i) {
        bool empty = true;
        for (int level = 0; level < perKeycode_; ++level)
            empty = empty && keysyms[i * perKeycode_ + level] == XCB_NO_SYMBOL;
        if (empty)
            spare_.append(xcb_keycode_t(setup->min_keycode + i));
    }
    return true;
}

std::optional<TextKey> TextKeys::existingKey(char32_t codePoint) const
{
    xkb_keymap* keymap = keymap_->keymap;
    const xkb_mod_index_t shiftIndex = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    if (shiftIndex == XKB_MOD_INVALID)
        return std::nullopt;
    // The person's locks (Caps Lock, Num Lock) and layout stay as they are.
    const xkb_mod_mask_t locked = xkb_state_serialize_mods(keymap_->state, XKB_STATE_MODS_LOCKED);
    const xkb_layout_index_t group = xkb_state_serialize_layout(keymap_->state, XKB_STATE_LAYOUT_EFFECTIVE);
    xkb_state* probe = xkb_state_new(keymap);
    std::optional<TextKey> found;
    for (const bool shift : { false, true }) {
        xkb_state_update_mask(probe, shift ? (1u << shiftIndex) : 0, 0, locked, 0, 0, group);
        for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap) && !found;
             ++key) {
            if (xkb_state_key_get_utf32(probe, key) == codePoint && !spare_.contains(xcb_keycode_t(key)))
                found = TextKey { xcb_keycode_t(key), shift };
        }
        if (found)
            break;
    }
    xkb_state_unref(probe);
    return found;
}

void TextKeys::prepare(const QString& text)
{
    restore();
    if (!readKeymap())
        return;
    for (const char32_t codePoint : text.toUcs4()) {
        if (codePoint >= 0x20 && !keys_.contains(codePoint))
            keyFor(codePoint);
    }
    xcb_flush(x_.get());
}

std::optional<TextKey> TextKeys::keyFor(char32_t codePoint)
{
    const auto known = keys_.constFind(codePoint);
    if (known != keys_.cend())
        return *known;
    if (!keymap_ && !readKeymap())
        return std::nullopt;
    std::optional<TextKey> key = existingKey(codePoint);
    if (!key) {
        const std::optional<xcb_keycode_t> spare = bindSpare(codePoint);
        if (!spare)
            return std::nullopt;
        key = TextKey { *spare, false };
    }
    keys_.insert(codePoint, *key);
    return key;
}

std::optional<xcb_keycode_t> TextKeys::bindSpare(char32_t codePoint)
{
    if (spare_.isEmpty() || perKeycode_ == 0)
        return std::nullopt;
    xcb_keycode_t keycode = 0;
    if (changed_.size() < spare_.size()) {
        keycode = spare_.at(changed_.size());
    } else {
        // More rare characters than free keys: the oldest binding gives way.
        keycode = changed_.takeFirst();
        keys_.removeIf([keycode](const auto& entry) { return entry.value().keycode == keycode; });
    }
    writeKey(keycode, keysymFor(codePoint));
    changed_.append(keycode);
    return keycode;
}

void TextKeys::writeKey(xcb_keycode_t keycode, xcb_keysym_t keysym)
{
    if (x_.broken())
        return;
    // Every level types the same, so a held Shift or Caps Lock changes nothing.
    const QList<xcb_keysym_t> levels(perKeycode_, keysym);
    xcb_change_keyboard_mapping(x_.get(), 1, keycode, perKeycode_, levels.constData());
}

void TextKeys::restore()
{
    for (const xcb_keycode_t keycode : std::as_const(changed_))
        writeKey(keycode, XCB_NO_SYMBOL);
    if (!changed_.isEmpty() && !x_.broken())
        xcb_flush(x_.get());
    changed_.clear();
    keys_.clear();
    keymap_.reset();
}

} // namespace platform::x11
