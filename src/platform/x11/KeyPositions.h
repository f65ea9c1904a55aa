#pragma once

#include "platform/input/EventPoster.h"

#include <xcb/xcb.h>

#include <QList>

#include <optional>

namespace platform::x11 {

// Where the host's key codes (US key positions) sit on an X keyboard. X
// servers with evdev keycodes (Xorg, Xvfb, Xwayland) number keys by physical
// position as the kernel does, plus 8, whatever the layout; the layout only
// decides what each position types.
//
// The modifiers follow what a Linux user expects of the same shortcut:
// command and control both hold Control (so "cmd+c" and "ctrl+c" both copy),
// option holds Alt, shift holds Shift.
namespace keys {

std::optional<xcb_keycode_t> keycode(quint16 code);
// The keys that hold the modifiers of `flags`, each once.
QList<xcb_keycode_t> modifierKeycodes(ModifierFlags flags);

} // namespace keys

} // namespace platform::x11
