/*
 * Turns a reported question into an awaited reply: ask suspends on answer_, and resolve wakes it,
 * called either with the reply or by the timer with none. confirmInCall builds on ask, while
 * confirmOnMac goes through a dialog instead. The stop flag is read again after each suspension,
 * since the task may have been stopped meanwhile.
 */
#include "agent/Asking.h"

#include "agent/YesNo.h"
#include "core/Text.h"

namespace agent {

Asking::Asking(core::Clock& clock, Dialogs& dialogs, TaskContext& task)
    : clock_(clock)
    , dialogs_(dialogs)
    , task_(task)
{
}

QCoro::Task<std::optional<QString>> Asking::ask(QString question)
{
    task_.report(Asked { question });
    answer_.reset();
    answerTimeout_.start(clock_, kAnswerWaitMs, [this] { resolve(std::nullopt); });
    const std::optional<QString> reply = co_await answer_.wait();
    if (!task_.stopFlag())
        task_.report(Thinking {});
    co_return reply;
}

QCoro::Task<bool> Asking::confirmInCall(QString question)
{
    const std::optional<QString> reply = co_await ask(question);
    if (!reply)
        co_return false;
    if (!task_.stopFlag())
        task_.report(ConfirmationAnswered {});
    // Silence or an unclear reply counts as refusal, and so does a yes when the task has been
    // stopped.
    co_return isYes(*reply) && !isNo(*reply) && !task_.stopFlag();
}

QCoro::Task<bool> Asking::confirmOnMac(
    QString spoken, QString title, QString info, std::optional<QString> command, QString yes, QString no)
{
    task_.report(ConsentNeeded { spoken });
    co_await clock_.sleep(150);
    if (task_.stopFlag())
        co_return false;
    agent::ConfirmRequest request { title, info, command, yes, no, true };
    const bool confirmed = co_await dialogs_.confirm(request);
    if (task_.stopFlag())
        co_return false;
    task_.report(ConfirmationAnswered {});
    co_return confirmed;
}

void Asking::resolve(const std::optional<QString>& text)
{
    answerTimeout_.cancel();
    // A reply that comes when no question is waiting is dropped.
    if (answer_.waiting())
        answer_.deliver(text ? std::optional<QString>(core::text::firstChars(*text, kLongestSaying)) : text);
}

void Asking::close()
{
    answerTimeout_.cancel();
    answer_.reset();
}

} // namespace agent
