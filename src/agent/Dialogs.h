#pragma once

#include "agent/windows/ModalDialog.h"
#include "core/Clock.h"

#include <QCoroTask>
#include <QList>

namespace agent {

// Yes/no confirmations on this computer. A dialog closes by itself after
// 120 s and closes when the person stops the task; both count as "no".
class Dialogs {
public:
    static constexpr int kAutoDismissMs = 120000;

    Dialogs(core::Clock& clock, agent::ModalDialogFactory& factory);

    // True only when the first button (`yes`) ended the dialog.
    QCoro::Task<bool> confirm(agent::ConfirmRequest request);

    // A confirmation is on screen.
    bool open() const { return !showing_.isEmpty(); }

    // Ends every showing confirmation as declined.
    void abortOpen();

private:
    core::Clock& clock_;
    agent::ModalDialogFactory& factory_;
    QList<agent::ModalDialog*> showing_;
};

} // namespace agent
