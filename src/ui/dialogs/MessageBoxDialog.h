#pragma once

#include "platform/ModalDialog.h"

#include <QMessageBox>
#include <QPointer>

namespace ui {

// A confirmation as a warning message box, shown window-modal with open() so
// the event loop (and a stop) keeps running while it waits.
class MessageBoxDialog final : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit MessageBoxDialog(const platform::ConfirmRequest& request);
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

class MessageBoxDialogFactory final : public platform::ModalDialogFactory {
public:
    std::unique_ptr<platform::ModalDialog> create(const platform::ConfirmRequest& request) override;
};

} // namespace ui
