#pragma once

#include "platform/ModalDialog.h"

#include <QList>
#include <QPointer>

// Confirmation dialogs that stay open until the test presses a button.
class FakeModalDialog final : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit FakeModalDialog(platform::ConfirmRequest request)
        : request(std::move(request))
    {
    }
    void open() override { isOpen = true; }
    void abort() override { press(-1); }
    void press(int button)
    {
        if (!isOpen)
            return;
        isOpen = false;
        Q_EMIT finished(button);
    }

    platform::ConfirmRequest request;
    bool isOpen = false;
};

class FakeDialogFactory final : public platform::ModalDialogFactory {
public:
    std::unique_ptr<platform::ModalDialog> create(const platform::ConfirmRequest& request) override
    {
        auto dialog = std::make_unique<FakeModalDialog>(request);
        created.append(dialog.get());
        return dialog;
    }
    FakeModalDialog* last() const { return created.isEmpty() ? nullptr : created.last().data(); }

    QList<QPointer<FakeModalDialog>> created;
};
