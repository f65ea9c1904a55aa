#pragma once

#include <QIcon>

namespace ui {

// The status icon: the mark (a disc leaning on a ring) in white on a violet
// tile, so it stands out on light and dark panels alike.
QIcon trayIcon();

} // namespace ui
