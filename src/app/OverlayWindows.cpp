/*
 * Keeps the glow and the island in one of two forms, chosen once from the overlay host: windows of
 * this program, or pictures drawn by the Shell. `windows_` holds a pointer to the chosen form, and
 * most methods visit it with one generic lambda, which works because both structs name their
 * members alike.
 */
#include "app/OverlayWindows.h"

namespace app {

namespace {

// Joins several lambdas into one object with all their call operators, so `std::visit` picks the
// one for the type held.
template <typename... Cases> struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <typename... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

void insertIf(platform::WindowSet& set, std::optional<quint32> number)
{
    if (number)
        set.insert(*number);
}

} // namespace

// Inside the parentheses `island` is the parameter, the model, not the window member being built.
// The `overlays` reference is kept for `follow()`.
OverlayWindows::OwnWindows::OwnWindows(platform::Overlays& overlays, ui::IslandModel& island, core::Clock& clock,
    platform::Workspace& workspace, ui::FrameTicker& ticker)
    : overlays(overlays)
    , glow(clock, workspace, overlays, ticker)
    , island(island, clock, workspace, overlays, ticker)
{
}

OverlayWindows::ShellDrawn::ShellDrawn(platform::ShellOverlays& shell, ui::IslandModel& island, core::Clock& clock,
    platform::Workspace& workspace, ui::FrameTicker& ticker)
    : glow(clock, workspace, shell)
    , island(island, clock, workspace, shell, ticker)
{
}

// Either kind of host is a pointer that is dereferenced without a check, so it must not be null.
OverlayWindows::OverlayWindows(platform::OverlayHost host, ui::IslandModel& island, core::Clock& clock,
    platform::Workspace& workspace, ui::FrameTicker& ticker)
{
    std::visit(Overloaded {
                   [&](platform::Overlays* overlays) {
                       windows_ = std::make_unique<OwnWindows>(*overlays, island, clock, workspace, ticker);
                   },
                   [&](platform::ShellOverlays* shell) {
                       windows_ = std::make_unique<ShellDrawn>(*shell, island, clock, workspace, ticker);
                   },
               },
        host);
}

ui::GlowWindow& OverlayWindows::glow()
{
    // The return type is spelled out because `std::visit` needs the same one for both forms, whose
    // `glow` members are reached through their common base.
    return std::visit([](auto& windows) -> ui::GlowWindow& { return windows->glow; }, windows_);
}

void OverlayWindows::watch(const ui::GlowModel& model)
{
    std::visit([&](auto& windows) { windows->glow.watch(model); }, windows_);
}

void OverlayWindows::follow(const std::optional<QRectF>& area)
{
    // The Shell's screen cast records the primary monitor, where it also
    // shows our pictures: nothing to follow there.
    if (const auto* own = std::get_if<std::unique_ptr<OwnWindows>>(&windows_))
        (*own)->overlays.follow(area);
}

// Null when the Shell draws the overlays. Otherwise `windows_` still owns the result.
OverlayWindows::OwnWindows* OverlayWindows::own()
{
    auto* own = std::get_if<std::unique_ptr<OwnWindows>>(&windows_);
    return own ? own->get() : nullptr;
}

// Collected afresh at each call; a window that has no number at that moment is left out.
platform::WindowSet OverlayWindows::shown() const
{
    platform::WindowSet shown;
    std::visit(
        [&](const auto& windows) {
            insertIf(shown, windows->glow.windowNumber());
            insertIf(shown, windows->island.windowNumber());
        },
        windows_);
    return shown;
}

} // namespace app
