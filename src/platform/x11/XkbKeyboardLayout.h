#pragma once

#include "platform/input/KeyboardLayout.h"
#include "platform/x11/XkbDevice.h"

namespace platform::x11 {

// The X keyboard's current layout through XKB: the active group of the
// server's keymap, at the level a key types with no modifier.
class XkbKeyboardLayout final : public KeyboardLayout {
public:
    explicit XkbKeyboardLayout(XcbConnection& x);

    std::optional<QString> identifier() const override;
    std::optional<QList<QString>> characters() const override;

private:
    XcbConnection& x_;
    XkbDevice device_;
};

} // namespace platform::x11
