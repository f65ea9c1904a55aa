#pragma once

#include "agent/ModalDialog.h"

#include <QMessageBox>
#include <QPointer>

namespace ui {

// A confirmation as a warning message box, shown window-modal with open() so
// the event loop (and a stop) keeps running while it waits.
class MessageBoxDialog final : public agent::ModalDialog {
    Q_OBJECT
public:
    explicit MessageBoxDialog(const agent::ConfirmRequest& request);
    ~MessageBoxDialog() override;

    void open() override;
    void abort() override;

    QMessageBox& box() { return *box_; }

private:
    QPointer<QMessageBox> box_;
    QAbstractButton* yes_ = nullptr;
    QAbstractButton* no_ = nullptr;
    bool reported_ = false;
};

class MessageBoxDialogFactory final : public agent::ModalDialogFactory {
public:
    std::unique_ptr<agent::ModalDialog> create(const agent::ConfirmRequest& request) override;
};

} // namespace ui
