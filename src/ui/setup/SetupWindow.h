#pragma once

#include "platform/Permissions.h"
#include "platform/SetupWindow.h"

#include <QLabel>
#include <QWidget>

namespace ui {

// Tells the person which of the two things the host needs are missing:
// reading and driving controls (accessibility) and seeing the screen.
class SetupWindow final : public QWidget, public platform::SetupWindow {
    Q_OBJECT
public:
    explicit SetupWindow(platform::Permissions& permissions);

    void show(bool openFirstMissing) override;

private:
    void refresh();

    platform::Permissions& permissions_;
    QLabel* accessibility_;
    QLabel* screen_;
};

} // namespace ui
