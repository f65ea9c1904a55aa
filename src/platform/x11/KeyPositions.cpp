#include "platform/x11/KeyPositions.h"

#include "platform/linux_desktop/KernelKeys.h"

namespace platform::x11::keys {

namespace {

// X servers with evdev keycodes number keys as the kernel does, plus 8.
constexpr int kEvdevOffset = 8;

} // namespace

std::optional<xcb_keycode_t> keycode(quint16 code)
{
    const std::optional<int> key = linux_desktop::kernelKey(code);
    if (!key)
        return std::nullopt;
    return xcb_keycode_t(*key + kEvdevOffset);
}

QList<xcb_keycode_t> modifierKeycodes(ModifierFlags flags)
{
    QList<xcb_keycode_t> result;
    for (const int key : linux_desktop::modifierKernelKeys(flags))
        result.append(xcb_keycode_t(key + kEvdevOffset));
    return result;
}

} // namespace platform::x11::keys
