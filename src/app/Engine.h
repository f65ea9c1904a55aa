#pragma once

#include "agent/Agent.h"
#include "agent/Dialogs.h"
#include "agent/StepClient.h"
#include "agent/windows/ModalDialog.h"
#include "agent/windows/SetupWindow.h"
#include "app/OverlayWindows.h"
#include "app/TaskPresenter.h"
#include "core/Clock.h"
#include "platform/Platform.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/input/Input.h"
#include "sys/SystemControl.h"
#include "ui/glow/GlowController.h"
#include "ui/island/IslandModel.h"

#include <functional>
#include <optional>

namespace app {

// What differs between the host and a test rig around the engine.
struct EngineParts {
    core::Clock& clock;
    platform::Platform& platform;
    // Shows the engine's questions to the person.
    agent::ModalDialogFactory& person;
    agent::SetupWindow& setup;
    agent::StepClient& stepClient;
    ui::IslandModel& island;
    ui::GlowController& glow;
    // The overlays on screen: the presenter moves them and captures leave them
    // out. Without them, `follow` only hears where they would go.
    OverlayWindows* overlays = nullptr;
    std::function<void(const std::optional<QRectF>&)> follow = {};
    platform::Input::Random typingPauses = platform::Input::uniform;
};

// The task engine and its collaborators, assembled from one platform: the
// host and every test rig build it here, so they run the same wiring.
struct Engine {
    explicit Engine(const EngineParts& parts);

    agent::Dialogs dialogs;
    platform::Input input;
    platform::Accessibility accessibility;
    sys::SystemControl systemControl;
    agent::Agent agent;
    TaskPresenter presenter;
};

} // namespace app
