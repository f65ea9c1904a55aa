/*
 * Bundles one fake for each platform service. Code under test gets them through the Platform
 * interface, while a test scripts and inspects the same objects through the public members. The
 * fakes are held by value, so references handed out are valid only as long as this object.
 */
#pragma once

#include "core/RealClock.h"
#include "platform/Platform.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeCapture.h"
#include "platform/fake/FakeKeyboardLayout.h"
#include "platform/fake/FakeLauncher.h"
#include "platform/fake/FakeOverlays.h"
#include "platform/fake/FakePermissions.h"
#include "platform/fake/FakeSystemBackend.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/RecordingPoster.h"

namespace platform::fake {

class FakePlatform final : public Platform {
public:
    // Initialised member by member: a delegating constructor would hand the
    // poster a clock that does not exist yet.
    FakePlatform()
        : fakePoster(ownClock_)
    {
    }
    // Input events are stamped with this clock's time.
    explicit FakePlatform(const core::Clock& clock)
        : fakePoster(clock)
    {
    }

    Capture& capture() override { return fakeCapture; }
    Permissions& permissions() override { return fakePermissions; }
    Workspace& workspace() override { return fakeWorkspace; }
    EventPoster& poster() override { return fakePoster; }
    KeyboardLayout& keyboardLayout() override { return fakeLayout; }
    AccessibilityBackend& accessibility() override { return fakeAccessibility; }
    Launcher& launcher() override { return fakeLauncher; }
    SystemBackend& system() override { return fakeSystem; }
    // Points at a member, so the host must not be used after this platform is gone.
    OverlayHost overlayHost() override { return &fakeOverlays; }

private:
    // Must stay above fakePoster: members are built in the order of declaration, and the poster
    // reads its clock while being built. It exists but is not used by the poster when a test
    // passes its own clock.
    core::RealClock ownClock_;

public:
    FakeCapture fakeCapture;
    FakePermissions fakePermissions;
    FakeWorkspace fakeWorkspace;
    RecordingPoster fakePoster;
    FakeKeyboardLayout fakeLayout;
    FakeAccessibility fakeAccessibility;
    FakeLauncher fakeLauncher;
    FakeSystemBackend fakeSystem;
    FakeOverlays fakeOverlays;
};

} // namespace platform::fake
