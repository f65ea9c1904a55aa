#pragma once

#include "platform/input/EventPoster.h"

#include <QList>

#include <optional>

namespace platform::linux_desktop {

// Where the host's key codes (US key positions) sit on a Linux keyboard, as
// the kernel numbers its keys (linux/input-event-codes.h): by physical
// position, whatever the layout; the layout only decides what each types.
//
// The modifiers follow what a Linux user expects of the same shortcut:
// command and control both hold Control (so "cmd+c" and "ctrl+c" both copy),
// option holds Alt, shift holds Shift.
std::optional<int> kernelKey(quint16 code);
// The keys that hold the modifiers of `flags`, each once, in pressing order.
QList<int> modifierKernelKeys(ModifierFlags flags);

} // namespace platform::linux_desktop
