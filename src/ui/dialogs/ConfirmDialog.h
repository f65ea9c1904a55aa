#pragma once

#include "agent/windows/ModalDialog.h"

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace ui {

// A confirmation in a dialog of our own: the application's icon, the
// question and its explanation, the command to read when there is one, and
// the two buttons at the bottom. Shown window-modal with open(), so the event
// loop (and a stop) keeps running while it waits. Escape and the close
// button say the second button.
class ConfirmDialog final : public agent::ModalDialog {
    Q_OBJECT
public:
    // A command shows whole up to this many lines; longer ones scroll.
    static constexpr int kCommandLinesShown = 8;

    explicit ConfirmDialog(const agent::ConfirmRequest& request);
    ~ConfirmDialog() override;

    void open() override;
    void abort() override;

    QDialog& window() { return *window_; }
    QPushButton& yesButton() { return *yes_; }
    QPushButton& noButton() { return *no_; }

private:
    QPointer<QDialog> window_;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    int choice_ = 1;
    bool reported_ = false;
};

class ConfirmDialogFactory final : public agent::ModalDialogFactory {
public:
    std::unique_ptr<agent::ModalDialog> create(const agent::ConfirmRequest& request) override;
};

} // namespace ui
