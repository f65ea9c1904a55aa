#pragma once

#include "platform/Platform.h"
#include "platform/fake/FakeCapture.h"
#include "platform/fake/FakePermissions.h"
#include "platform/fake/FakeWorkspace.h"

namespace platform::fake {

class FakePlatform final : public Platform {
public:
    Capture& capture() override { return fakeCapture; }
    Permissions& permissions() override { return fakePermissions; }
    Workspace& workspace() override { return fakeWorkspace; }

    FakeCapture fakeCapture;
    FakePermissions fakePermissions;
    FakeWorkspace fakeWorkspace;
};

} // namespace platform::fake
