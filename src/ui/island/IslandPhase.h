#pragma once

namespace ui {

// How far the island has come on screen; owned by the view, not the model.
enum class IslandPhase { hidden, shown, leaving };

} // namespace ui
