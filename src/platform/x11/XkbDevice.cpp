/*
 * Finds the core keyboard once, at construction, and afterwards reads its keymap and state afresh
 * for each snapshot. A negative device id stands for any failed setup step, including a missing
 * context, so checking the id is enough before using either.
 */
#include "platform/x11/XkbDevice.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform::x11 {

XkbDevice::Snapshot::~Snapshot()
{
    // Both calls accept null, so a snapshot that was only half filled can be destroyed normally.
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
}

XkbDevice::XkbDevice(XcbConnection& x)
    : x_(x)
    , context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    // Setup returns 1 on success, and it must come before the device query. If the query itself
    // fails it gives -1, the same value as no setup.
    if (context_ && !x_.broken()
        && xkb_x11_setup_xkb_extension(x_.get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
               XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)
            == 1)
        device_ = xkb_x11_get_core_keyboard_device_id(x_.get());
}

XkbDevice::~XkbDevice()
{
    xkb_context_unref(context_);
}

std::unique_ptr<XkbDevice::Snapshot> XkbDevice::snapshot() const
{
    if (device_ < 0 || x_.broken())
        return nullptr;
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->keymap = xkb_x11_keymap_new_from_device(context_, x_.get(), device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!snapshot->keymap)
        return nullptr;
    snapshot->state = xkb_x11_state_new_from_device(snapshot->keymap, x_.get(), device_);
    if (!snapshot->state)
        return nullptr;
    return snapshot;
}

} // namespace platform::x11
