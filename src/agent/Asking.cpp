#include "agent/Agent.h"

#include "agent/YesNo.h"
#include "core/PersonWords.h"

namespace agent {

QCoro::Task<std::optional<QString>> Agent::askUser(QString question)
{
    const QString app = services_.workspace.frontApplicationName();
    island_.ask(question);
    island_.setTypingOn(false);
    island_.addJiggleTick();
    island_.refresh();
    glow_.setMode(ui::GlowMode::calm);
    showOnIsland(QStringLiteral("asking"), QStringLiteral("Asking you"), QString(), app);
    emit(statusMessage(QStringLiteral("asking"), QStringLiteral("Asking you"), QString(), app));
    emit(QJsonObject { { QStringLiteral("type"), QStringLiteral("ask") }, { QStringLiteral("question"), question } });

    answerCont_.reset();
    answerTimeout_.start(services_.clock, kAnswerWaitMs, [this] { resolveAnswer(std::nullopt); });
    const std::optional<QString> reply = co_await answerCont_.wait();

    if (!stopFlag_) {
        status(QStringLiteral("thinking"), QStringLiteral("Thinking"), QString());
        island_.setTypingOn(false);
        island_.refresh();
        glow_.setMode(ui::GlowMode::thinking);
    }
    co_return reply;
}

QCoro::Task<std::optional<TaskEnd>> Agent::questionAction(QString kind, QString question, Run& run)
{
    const std::optional<QString> reply = co_await askUser(question);
    if (!reply) {
        if (stopFlag_)
            co_return TaskEnd::stopped();
        co_return TaskEnd::done(QStringLiteral("I didn't hear back, so I'll leave it there."), true);
    }

    run.addAnswer(question + QStringLiteral(" -> ") + *reply);
    const bool confirm = kind == QLatin1String("confirm");
    const bool yes = isYes(*reply);
    const bool no = !yes && isNo(*reply);
    QString result;
    if (!confirm)
        result = QStringLiteral("they said: ") + *reply;
    else if (yes)
        result = QStringLiteral("they said yes: do it now");
    else if (no)
        result = QStringLiteral("they said no: do not do it");
    else
        result
            = QStringLiteral("they want a change first: ") + *reply + QStringLiteral(". Make it, then confirm again");
    run.history.append(
        { (confirm ? QStringLiteral("asked to confirm: ") : QStringLiteral("asked: ")) + question, result });

    if (confirm && no)
        co_return TaskEnd::done(QStringLiteral("Okay, I didn't do that."), true);
    co_return std::nullopt;
}

QCoro::Task<bool> Agent::confirmInCall(QString question)
{
    const std::optional<QString> reply = co_await askUser(question);
    if (!reply)
        co_return false;
    if (!stopFlag_)
        status(QStringLiteral("thinking"), QStringLiteral("Thinking"), QString());
    co_return isYes(*reply) && !isNo(*reply) && !stopFlag_;
}

QCoro::Task<bool> Agent::confirmOnMac(
    QString spoken, QString title, QString info, std::optional<QString> command, QString yes, QString no)
{
    const QString app = services_.workspace.frontApplicationName();
    island_.ask(core::words::forPerson(QStringLiteral("Waiting for you on the %computer: ")) + spoken);
    showOnIsland(QStringLiteral("asking"), QStringLiteral("Waiting for you"), QString(), app);
    emit(statusMessage(QStringLiteral("asking"), QStringLiteral("Waiting for you"),
        core::words::forPerson(QStringLiteral("on the %computer")), app));
    emit(QJsonObject { { QStringLiteral("type"), QStringLiteral("ask") }, { QStringLiteral("question"), spoken } });

    co_await services_.clock.sleep(150);
    if (stopFlag_)
        co_return false;
    agent::ConfirmRequest request { title, info, command, yes, no, true };
    const bool confirmed = co_await services_.dialogs.confirm(request);
    if (stopFlag_)
        co_return false;
    status(QStringLiteral("thinking"), QStringLiteral("Thinking"), QString());
    co_return confirmed;
}

} // namespace agent
