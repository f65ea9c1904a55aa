#include "agent/Agent.h"

#include "agent/AgentError.h"
#include "core/Json.h"
#include "core/PersonWords.h"
#include "core/Text.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace agent {

namespace {

const QString kCantSee = QStringLiteral("I can't see the screen. Choose Set Up Permissions in the Vantoro menu to "
                                        "see what's missing.");
const QString kSomethingWrong = QStringLiteral("Something went wrong on my side. Ask me again.");
const QString kTooManySteps = QStringLiteral("That took too many steps, so I stopped.");
const QString kKeptRepeating = QStringLiteral(
    "Sorry, I kept trying the same step and nothing changed. Tell me what you see, or what to do instead.");
const QString kRepeatNote = QStringLiteral(
    "you did the same step three times and nothing changed: do something different (another spot, the keyboard, "
    "scrolling, another way to the same goal), or ask them");

constexpr int kMaxFailedCaptures = 3;
constexpr int kCaptureRetryMs = 600;

// Action texts compare without their coordinates: clicking [100,200] and then
// [300,400] is the same step when nothing changed.
QString withoutCoordinates(QString text)
{
    static const QRegularExpression pair(QStringLiteral("\\[-?\\d+,-?\\d+\\]"));
    return text.remove(pair);
}

} // namespace

QCoro::Task<> Agent::run(QString goal, QString context)
{
    TaskEnd end = TaskEnd::failed(kSomethingWrong);
    try {
        end = co_await turns(goal, context);
    } catch (...) {
        // A fault in a collaborator must still end the task, or the host stays busy for good.
        end = TaskEnd::failed(kSomethingWrong);
    }
    finish(end);
}

void Agent::foldNotes(Run& run)
{
    if (notes_.isEmpty())
        return;
    const QString joined = notes_.join(QStringLiteral(" / "));
    run.history.append({ QStringLiteral("THEY SAID WHILE YOU WORKED"), joined });
    run.addAnswer(QStringLiteral("(while working) ") + joined);
    notes_.clear();
}

QCoro::Task<TaskEnd> Agent::turns(QString goal, QString context)
{
    Run run;
    if (stopFlag_)
        co_return TaskEnd::stopped();
    for (;;) {
        foldNotes(run);
        status(QStringLiteral("looking"), QStringLiteral("Looking"), QStringLiteral("at the screen"));

        std::optional<platform::Shot> picture = co_await services_.capture.shot(windowIDs());
        if (!picture) {
            if (run.failedCaptures == kMaxFailedCaptures)
                co_return TaskEnd::failed(kCantSee);
            run.history.append(
                { QStringLiteral("look at the screen"), QStringLiteral("the picture failed, trying again") });
            co_await services_.clock.sleep(kCaptureRetryMs);
            ++run.failedCaptures;
            if (stopFlag_)
                co_return TaskEnd::stopped();
            continue;
        }

        shot_ = *picture;
        if (remote_)
            pendingThumb_ = services_.capture.thumb(picture->jpeg);
        island_.setThumb(QImage::fromData(picture->jpeg, "JPEG"));
        island_.refresh();
        island_.screenshotTaken();
        glow_.model().setShotAt(services_.clock.now());
        if (stopFlag_)
            co_return TaskEnd::stopped();

        status(QStringLiteral("thinking"), QStringLiteral("Thinking"), QString());
        island_.setTypingOn(false);
        island_.refresh();
        glow_.setMode(ui::GlowMode::thinking);

        // Named first: g++ 12 miscompiles a braced initializer inside a co_await expression.
        StepRequest request { goal, context, run.history, run.answers, *picture,
            std::exchange(zoomPending_, std::nullopt), [this] { return stopFlag_; } };
        QJsonArray actions;
        try {
            actions = co_await services_.stepClient.ask(std::move(request));
        } catch (const AgentError& error) {
            co_return TaskEnd::failed(error.message());
        } catch (...) {
            co_return TaskEnd::failed(kSomethingWrong);
        }
        if (stopFlag_)
            co_return TaskEnd::stopped();

        const std::optional<TaskEnd> end = co_await performBatch(actions, run);
        if (end)
            co_return *end;

        if (run.history.size() > kHistoryKept)
            run.history.remove(0, run.history.size() - kHistoryKept);
        if (stopFlag_)
            co_return TaskEnd::stopped();
    }
}

QCoro::Task<std::optional<TaskEnd>> Agent::performBatch(QJsonArray actions, Run& run)
{
    for (const QJsonValue& value : actions) {
        const QJsonObject action = value.toObject();
        if (stopFlag_)
            co_return TaskEnd::stopped();
        const QString kind = core::json::text(action, QStringLiteral("do"));

        if (kind == QLatin1String("done")) {
            // The service has not seen what the person said meanwhile: show it first.
            if (!notes_.isEmpty())
                co_return std::nullopt;
            co_return TaskEnd::done(core::json::text(action, QStringLiteral("summary"), QStringLiteral("Done.")),
                core::json::flag(action, QStringLiteral("success"), true));
        }

        if (kind == QLatin1String("ask") || kind == QLatin1String("confirm"))
            co_return co_await questionAction(kind, core::json::text(action, QStringLiteral("question")), run);

        ++stepNo_;
        if (stepNo_ > kMaxActions)
            co_return TaskEnd::done(kTooManySteps, false);

        const StepResult performed = co_await performer_->perform(action);
        if (!performed.failed)
            steps_.append(core::text::shorten(performed.line.value_or(performed.action), 60));
        island_.stepDone();
        run.history.append({ performed.action, performed.result });
        if (const std::optional<TaskEnd> end = guardRepeats(performed, run))
            co_return end;
        if (performed.endTask)
            co_return TaskEnd::done(*performed.endTask, true);
        if (performed.failed)
            co_return std::nullopt;
    }
    co_return std::nullopt;
}

std::optional<TaskEnd> Agent::guardRepeats(const StepResult& performed, Run& run)
{
    if (run.history.size() < 3)
        return std::nullopt;
    const QString action = withoutCoordinates(performed.action);
    for (qsizetype i = run.history.size() - 3; i < run.history.size(); ++i) {
        const HistoryEntry& entry = run.history.at(i);
        if (withoutCoordinates(entry.action) != action || entry.result != performed.result)
            return std::nullopt;
    }
    if (run.nudged)
        return TaskEnd::done(kKeptRepeating, false);
    run.history.append({ QStringLiteral("NOTE"), kRepeatNote });
    run.nudged = true;
    return std::nullopt;
}

} // namespace agent
