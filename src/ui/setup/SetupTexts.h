#pragma once

#include "platform/Permissions.h"

#include <QString>

namespace ui::setup_texts {

// One permission row: what it is, why the host needs it, what is wrong and
// what the person can do here (`button` empty when there is nothing to press).
struct PermissionRow {
    QString title;
    QString why;
    QString detail;
    QString button;
};

QString title(bool bothGranted);
QString subtitle(bool bothGranted);
PermissionRow accessibilityRow(platform::AccessibilityAccess access);
PermissionRow screenRow(platform::ScreenAccess access);
// Only where the desktop's shell shows the overlays.
PermissionRow overlaysRow(platform::OverlayAccess access);
QString allowed();
QString hint();
QString restartLink();
QString closeButton(bool bothGranted);

} // namespace ui::setup_texts
