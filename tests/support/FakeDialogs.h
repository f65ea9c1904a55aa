#pragma once

#include "agent/windows/ModalDialog.h"

#include <QList>
#include <QPointer>

// Confirmation dialogs that stay open until the test presses a button.
class FakeModalDialog final : public agent::ModalDialog {
    Q_OBJECT
public:
    explicit FakeModalDialog(agent::ConfirmRequest request)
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

    agent::ConfirmRequest request;
    bool isOpen = false;
};

class FakeDialogFactory final : public agent::ModalDialogFactory {
public:
    std::unique_ptr<agent::ModalDialog> create(const agent::ConfirmRequest& request) override
    {
        auto dialog = std::make_unique<FakeModalDialog>(request);
        created.append(dialog.get());
        return dialog;
    }
    FakeModalDialog* last() const { return created.isEmpty() ? nullptr : created.last().data(); }

    QList<QPointer<FakeModalDialog>> created;
};
