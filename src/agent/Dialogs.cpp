#include "agent/Dialogs.h"

#include "core/DelayedAction.h"
#include "core/Resumable.h"

namespace agent {

Dialogs::Dialogs(core::Clock& clock, platform::ModalDialogFactory& factory)
    : clock_(clock)
    , factory_(factory)
{
}

QCoro::Task<bool> Dialogs::confirm(platform::ConfirmRequest request)
{
    std::unique_ptr<platform::ModalDialog> dialog = factory_.create(request);
    platform::ModalDialog* shown = dialog.get();
    core::Resumable<int> button;
    QObject::connect(
        shown, &platform::ModalDialog::finished, shown, [&button](int pressed) { button.deliver(pressed); });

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
    const QList<platform::ModalDialog*> showing = showing_;
    for (platform::ModalDialog* dialog : showing)
        dialog->abort();
}

} // namespace agent
