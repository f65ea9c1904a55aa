#pragma once

#include "platform/input/EventPoster.h"

#include <xcb/xcb.h>

#include <QList>

#include <optional>

namespace platform::x11 {

// Where the host's key codes (US key positions) sit on an X keyboard: X
// servers with evdev keycodes (Xorg, Xvfb, Xwayland) number keys as the
// kernel does (linux_desktop/KernelKeys), plus 8.
namespace keys {

std::optional<xcb_keycode_t> keycode(quint16 code);
// The keys that hold the modifiers of `flags`, each once.
QList<xcb_keycode_t> modifierKeycodes(ModifierFlags flags);

} // namespace keys

} // namespace platform::x11
