#pragma once

#include <QString>

namespace sys {

// What the person hears about the battery, read from a power report in the
// Mac's words (see SystemBackend::batteryReport).
QString batterySentence(const QString& report);

} // namespace sys
