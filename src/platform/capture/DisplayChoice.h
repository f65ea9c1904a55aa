#pragma once

#include "platform/capture/ScreenBackend.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace platform::capture {

// The display showing most of `area` (global points); without an area, or
// when no display shows any of it, the one holding `pointer`; else the first
// (the main one). Nothing when there are no displays.
std::optional<DisplayInfo> displayFor(
    const QList<DisplayInfo>& displays, const std::optional<QRectF>& area, const std::optional<QPointF>& pointer);

} // namespace platform::capture
