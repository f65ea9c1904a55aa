#pragma once

#include "platform/Permissions.h"

namespace platform::fake {

class FakePermissions final : public Permissions {
public:
    bool accessibilityGranted() const override { return accessibility; }
    bool screenCaptureGranted() const override { return screen; }

    bool accessibility = true;
    bool screen = true;
};

} // namespace platform::fake
