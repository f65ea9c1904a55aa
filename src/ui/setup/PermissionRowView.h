#pragma once

#include "ui/setup/SetupTexts.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>

#include <optional>

namespace ui {

// One permission: its state mark, title and reason, what is wrong, and either
// "Allowed" or the button that helps.
class PermissionRowView final : public QFrame {
    Q_OBJECT
public:
    explicit PermissionRowView(QWidget* parent = nullptr);

    void showState(bool done, const setup_texts::PermissionRow& text);
    QPushButton* button() const { return button_; }

Q_SIGNALS:
    void pressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<bool> done_;
    QLabel* mark_;
    QGraphicsOpacityEffect* markFade_;
    QPropertyAnimation* markIn_;
    QLabel* title_;
    QLabel* why_;
    QLabel* detail_;
    QLabel* allowed_;
    QPushButton* button_;
};

} // namespace ui
