#pragma once

#include <QImage>

// A sheet of the glow in each mode and moment, drawn by the glow's own view.
QImage glowSheet();
