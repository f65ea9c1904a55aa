/*
 * Copies the three permission answers into the model, storing all of them before the signal goes
 * out, so that a listener never reads a half-updated set.
 */
#include "ui/setup/SetupModel.h"

namespace ui {

void SetupModel::read(const platform::Permissions& permissions)
{
    const platform::AccessibilityAccess accessibility = permissions.accessibilityAccess();
    const platform::ScreenAccess screen = permissions.screenAccess();
    const platform::OverlayAccess overlays = permissions.overlayAccess();
    if (accessibility == accessibility_ && screen == screen_ && overlays == overlays_)
        return;
    accessibility_ = accessibility;
    screen_ = screen;
    overlays_ = overlays;
    Q_EMIT changed();
}

} // namespace ui
