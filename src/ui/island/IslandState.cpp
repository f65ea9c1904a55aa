/*
 * Gives each island state a fixed colour, with listening and done sharing the same green.
 */
#include "ui/island/IslandState.h"

namespace ui {

QColor color(IslandState state)
{
    switch (state) {
    case IslandState::listening:
        return QColor(52, 211, 153);
    case IslandState::speaking:
        return QColor(179, 139, 255);
    case IslandState::thinking:
        return QColor(245, 165, 36);
    case IslandState::muted:
        return QColor(138, 143, 152);
    case IslandState::working:
        return QColor(79, 179, 255);
    case IslandState::asking:
        return QColor(255, 138, 61);
    case IslandState::done:
        return QColor(52, 211, 153);
    case IslandState::error:
        return QColor(255, 85, 119);
    }
    // Reached only by a value outside the enumeration, which gets the colour of working.
    return QColor(79, 179, 255);
}

} // namespace ui
