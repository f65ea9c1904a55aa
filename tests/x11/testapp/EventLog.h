#pragma once

#include <QJsonObject>

// One JSON object per line on standard output, flushed at once so that a test
// reading the pipe sees each event as it happens.
void logEvent(const QJsonObject& event);
