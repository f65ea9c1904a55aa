#pragma once

#include "platform/x11/XcbConnection.h"

#include <memory>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform::x11 {

// The server's core keyboard as libxkbcommon reads it.
class XkbDevice {
public:
    // The keymap and state of one moment; both freed with it.
    struct Snapshot {
        xkb_keymap* keymap = nullptr;
        xkb_state* state = nullptr;
        ~Snapshot();
    };

    explicit XkbDevice(XcbConnection& x);
    ~XkbDevice();
    XkbDevice(const XkbDevice&) = delete;
    XkbDevice& operator=(const XkbDevice&) = delete;

    // The XKB device id; negative when the server has no usable XKB.
    qint32 id() const { return device_; }
    // The current keymap and state; nothing when they cannot be read.
    std::unique_ptr<Snapshot> snapshot() const;

private:
    XcbConnection& x_;
    xkb_context* context_;
    qint32 device_ = -1;
};

} // namespace platform::x11
