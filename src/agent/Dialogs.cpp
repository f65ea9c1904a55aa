#include "agent/Dialogs.h"

#include "core/DelayedAction.h"
#include "core/Resumable.h"

namespace agent {

Dialogs::Dialogs(core::Clock& clock, agent::ModalDialogFactory& factory)
    : clock_(clock)
    , factory_(factory)
{
}

QCoro::Task<bool> Dialogs::confirm(agent::ConfirmRequest request)
{
    std::unique_ptr<agent::ModalDialog> dialog = factory_.create(request);
    agent::ModalDialog* shown = dialog.get();
    core::Resumable<int> button;
    QObject::connect(shown, &agent::ModalDialog::finished, shown, [&button](int pressed) { button.deliver(pressed); });

    core::DelayedAction autoDismiss;
    autoDismiss.start(clock_, kAutoDismissMs, [shown] { shown->abort(); });
    showing_.append(shown);
    shown->open();
    const int pressed = co_await button.wait();

    autoDismiss.cancel();
    showing_.removeOne(shown);
    // We may be running inside the dialog's own `finished`; let it unwind first.
    QObject::disconnect(shown, nullptr, shown, nullptr);
    dialog.release()->deleteLater();
    co_return pressed == 0;
}

void Dialogs::abortOpen()
{
    const QList<agent::ModalDialog*> showing = showing_;
    for (agent::ModalDialog* dialog : showing)
        dialog->abort();
}

} // namespace agent
