#pragma once

#include <QImage>

// A sheet of every state of the island, played on a virtual clock and drawn by the island's own view.
QImage islandSheet();
