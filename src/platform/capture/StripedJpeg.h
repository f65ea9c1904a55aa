#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

#include <optional>

namespace platform::capture {

// A picture encoded as horizontal stripes at once, one per core, joined into
// one baseline JPEG: each stripe ends on a restart marker, where a decoder
// starts its DC prediction afresh, just as each stripe's encoder did. The
// stripes must come from one encoder at one quality (the same tables), every
// one but the last `stripeRows` high, a whole number of MCU rows (16 pixels
// at 4:2:0). Nothing when they do not fit together.
std::optional<QByteArray> joinStripes(const QList<QByteArray>& stripes, QSize picture, int stripeRows);

} // namespace platform::capture
