#pragma once

#include "ui/setup/Setup.h"
#include "ui/setup/SetupSurface.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace ui {

class PermissionRowView;

// The setup window: the logo, a title and subtitle, a row per permission, a
// hint while something is missing, and the restart and close buttons.
class SetupWidget final : public QWidget, public SetupSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 460;
    static constexpr int kHeight = 450;

    explicit SetupWidget(Setup& setup);

    void present(bool firstMissing) override;
    void conceal() override;
    void moveToLeftSide() override;

protected:
    bool event(QEvent* event) override;

private:
    // As tall as the rows' wrapped reasons need at the window's width.
    void fitHeight();
    void refresh();

    Setup& setup_;
    QLabel* title_;
    QLabel* subtitle_;
    PermissionRowView* accessibility_;
    PermissionRowView* screen_;
    PermissionRowView* overlays_;
    QLabel* hint_;
    QPushButton* restart_;
    QPushButton* close_;
};

} // namespace ui
