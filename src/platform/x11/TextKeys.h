#pragma once

#include "platform/x11/XkbDevice.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform::x11 {

// How to type a code point: a key, with Shift or without.
struct TextKey {
    xcb_keycode_t keycode = 0;
    bool shift = false;
};

// Finds a key for every character of a text. A character the keyboard
// already types (alone or with Shift, Caps Lock and the active layout
// considered) uses its own key, as if the person typed it. Any other gets,
// for the length of the text, a keycode the keyboard leaves unused. Each
// such key is changed and restored on its own: rewriting a range of keys
// through the core protocol would flatten the keys in between (their XKB
// types and groups), and every change makes every client re-read the keymap,
// so ordinary text changes nothing at all.
class TextKeys {
public:
    explicit TextKeys(XcbConnection& x);
    ~TextKeys();
    TextKeys(const TextKeys&) = delete;
    TextKeys& operator=(const TextKeys&) = delete;

    void prepare(const QString& text);
    // The key for a code point; a code point the text did not announce is
    // found (or bound) now. Nothing when the keyboard has no room for it.
    std::optional<TextKey> keyFor(char32_t codePoint);
    // Puts back every key that was changed.
    void restore();

private:
    bool readKeymap();
    std::optional<TextKey> existingKey(char32_t codePoint) const;
    std::optional<xcb_keycode_t> bindSpare(char32_t codePoint);
    void writeKey(xcb_keycode_t keycode, xcb_keysym_t keysym);

    XcbConnection& x_;
    XkbDevice device_;
    std::unique_ptr<XkbDevice::Snapshot> keymap_;
    quint8 perKeycode_ = 0;
    QList<xcb_keycode_t> spare_;
    QList<xcb_keycode_t> changed_;
    QHash<char32_t, TextKey> keys_;
};

} // namespace platform::x11
