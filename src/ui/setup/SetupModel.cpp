#include "ui/setup/SetupModel.h"

namespace ui {

void SetupModel::read(const platform::Permissions& permissions)
{
    const platform::AccessibilityAccess accessibility = permissions.accessibilityAccess();
    const platform::ScreenAccess screen = permissions.screenAccess();
    if (accessibility == accessibility_ && screen == screen_)
        return;
    accessibility_ = accessibility;
    screen_ = screen;
    Q_EMIT changed();
}

} // namespace ui
