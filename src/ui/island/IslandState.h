/*
 * Names the island's states and declares their colour lookup.
 */
#pragma once

#include <QColor>

namespace ui {

enum class IslandState { listening, speaking, thinking, muted, working, asking, done, error };

QColor color(IslandState state);

} // namespace ui
