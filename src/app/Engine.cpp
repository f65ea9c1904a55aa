/*
 * Assembles the task engine from the parts the caller passes and ties it to the overlays when
 * there are some. With overlays, the presenter's area updates go to them and the agent can ask for
 * their window numbers; without them, the updates go to the caller's `follow` or nowhere.
 */
#include "app/Engine.h"

namespace app {

namespace {

// Overlays win over `parts.follow`. The empty lambda at the end gives the presenter something to
// call even when neither was passed.
std::function<void(const std::optional<QRectF>&)> followOf(const EngineParts& parts)
{
    if (OverlayWindows* overlays = parts.overlays)
        return [overlays](const std::optional<QRectF>& area) { overlays->follow(area); };
    return parts.follow ? parts.follow : [](const std::optional<QRectF>&) {};
}

} // namespace

Engine::Engine(const EngineParts& parts)
    : dialogs(parts.clock, parts.person)
    , input(parts.clock, parts.platform.poster(), parts.platform.keyboardLayout(), parts.typingPauses)
    , accessibility(parts.platform.accessibility())
    , systemControl(parts.platform.system(), parts.clock)
    , agent(agent::AgentServices { parts.clock, parts.platform.capture(), parts.platform.permissions(),
          parts.platform.workspace(), parts.setup, dialogs, parts.stepClient, input, parts.platform.poster(),
          accessibility, parts.platform.launcher(), systemControl })
    , presenter(agent, parts.island, parts.glow,
          TaskPresenterServices { parts.clock, parts.platform.workspace(), parts.platform.capture(), followOf(parts) })
{
    if (OverlayWindows* overlays = parts.overlays) {
        // Before the island first shows, so the glow's window lies under it.
        overlays->watch(parts.glow.model());
        // The numbers are collected at each call, not here, because the island has not shown yet.
        agent.windowIDs = [overlays] { return overlays->shown(); };
    }
}

} // namespace app
