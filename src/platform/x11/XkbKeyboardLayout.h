#pragma once

#include "platform/input/KeyboardLayout.h"
#include "platform/x11/XcbConnection.h"

struct xkb_context;

namespace platform::x11 {

// The X keyboard's current layout through XKB: the active group of the
// server's keymap, at the level a key types with no modifier.
class XkbKeyboardLayout final : public KeyboardLayout {
public:
    explicit XkbKeyboardLayout(XcbConnection& x);
    ~XkbKeyboardLayout() override;
    XkbKeyboardLayout(const XkbKeyboardLayout&) = delete;
    XkbKeyboardLayout& operator=(const XkbKeyboardLayout&) = delete;

    std::optional<QString> identifier() const override;
    std::optional<QList<QString>> characters() const override;

private:
    XcbConnection& x_;
    xkb_context* context_;
    bool usable_ = false;
    qint32 device_ = -1;
};

} // namespace platform::x11
