/*
 * Runs a task as nested coroutines: run turns an exception into a failed end, turns takes a
 * picture and asks the step service, and performBatch carries out the actions that come back. An
 * empty result from performBatch or question means look again, while a TaskEnd is passed up and
 * finishes the task. History, answers and the repeat warning live in a Run local to turns. Notes,
 * pictures and the step count are members, so reset has to come before the next task.
 */
#include "agent/TurnLoop.h"

#include "agent/ActionParser.h"
#include "agent/AgentError.h"
#include "agent/YesNo.h"
#include "core/Text.h"

#include <QRegularExpression>

#include <type_traits>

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

// Three failures are each retried after a pause and the fourth ends the task. The count covers the
// whole task, not just failures in a row.
constexpr int kMaxFailedCaptures = 3;
constexpr int kCaptureRetryMs = 600;

// Action texts compare without their coordinates: clicking [100,200] and then
// [300,400] is the same step when nothing changed.
QString withoutCoordinates(QString text)
{
    // Matches exactly two whole numbers without spaces, so "mouse_move [100,200]" and "mouse_move
    // [300,400]" both become "mouse_move ".
    static const QRegularExpression pair(QStringLiteral("\\[-?\\d+,-?\\d+\\]"));
    return text.remove(pair);
}

} // namespace

void TurnLoop::Run::addAnswer(const QString& answer)
{
    answers.append(answer);
    if (answers.size() > kMostAnswers)
        answers.removeFirst();
}

TurnLoop::TurnLoop(TurnServices services, TaskContext& task, Asking& asking, ActionPerformer& performer)
    : services_(services)
    , task_(task)
    , asking_(asking)
    , performer_(&performer)
{
}

// Clearing closerPicture_ keeps a zoom from the last task out of the first request of the next,
// and step_ has to restart for the action limit to count per task.
void TurnLoop::reset()
{
    notes_.clear();
    picture_.reset();
    closerPicture_.reset();
    step_ = 0;
}

// Only queues the text: foldNotes hands it over at the start of the next turn, and until then a
// waiting note also holds back a Done in performBatch.
void TurnLoop::note(const QString& text)
{
    notes_.append(core::text::firstChars(text, Asking::kLongestSaying));
    if (notes_.size() > kMostNotes)
        notes_.removeFirst();
}

QCoro::Task<TaskEnd> TurnLoop::run(QString goal, QString context)
{
    TaskEnd end = TaskEnd::failed(kSomethingWrong);
    try {
        end = co_await turns(goal, context);
    } catch (...) {
        // A fault in a collaborator must still end the task, or the host stays busy for good.
        end = TaskEnd::failed(kSomethingWrong);
    }
    co_return end;
}

// Joins the waiting notes into one entry, so "wait" and "use Safari" become "wait / use Safari".
// They go into the answers as well as the history because the history is cut to its newest 60
// entries, which could push them out sooner.
void TurnLoop::foldNotes(Run& run)
{
    if (notes_.isEmpty())
        return;
    const QString joined = notes_.join(QStringLiteral(" / "));
    run.history.append({ QStringLiteral("THEY SAID WHILE YOU WORKED"), joined });
    run.addAnswer(QStringLiteral("(while working) ") + joined);
    notes_.clear();
}

QCoro::Task<TaskEnd> TurnLoop::turns(QString goal, QString context)
{
    Run run;
    if (task_.stopFlag())
        co_return TaskEnd::stopped();
    for (;;) {
        foldNotes(run);
        task_.report(Looking {});

        std::optional<platform::Shot> picture = co_await services_.capture.shot(task_.excludedWindows());
        if (!picture) {
            // Tested before the count goes up, so with a limit of 3 the failures that find 0, 1
            // and 2 are retried and the one that finds 3 ends the task.
            if (run.failedCaptures == kMaxFailedCaptures)
                co_return TaskEnd::failed(kCantSee);
            run.history.append(
                { QStringLiteral("look at the screen"), QStringLiteral("the picture failed, trying again") });
            co_await task_.stopSignal().pause(services_.clock, kCaptureRetryMs);
            ++run.failedCaptures;
            if (task_.stopFlag())
                co_return TaskEnd::stopped();
            continue;
        }

        // Stored before PictureTaken is reported, so whoever reacts to the report and calls
        // picture() gets this shot.
        picture_ = *picture;
        task_.report(PictureTaken { *picture });
        if (task_.stopFlag())
            co_return TaskEnd::stopped();

        task_.report(Thinking {});

        // Named first: g++ 12 miscompiles a braced initializer inside a co_await expression.
        StepRequest request { goal, context, run.history, run.answers, *picture,
            std::exchange(closerPicture_, std::nullopt), &task_.stopSignal() };
        QJsonArray actions;
        try {
            // An AgentError brings its own message for the person; any other exception ends the
            // task with the general one.
            actions = co_await services_.stepClient.ask(std::move(request));
        } catch (const AgentError& error) {
            co_return TaskEnd::failed(error.message());
        } catch (...) {
            co_return TaskEnd::failed(kSomethingWrong);
        }
        if (task_.stopFlag())
            co_return TaskEnd::stopped();

        const std::optional<TaskEnd> end = co_await performBatch(actions, run);
        if (end)
            co_return *end;

        // Done once per turn, after the batch, so the history may grow past 60 while actions run.
        // With 63 entries the oldest 3 go.
        if (run.history.size() > kHistoryKept)
            run.history.remove(0, run.history.size() - kHistoryKept);
        if (task_.stopFlag())
            co_return TaskEnd::stopped();
    }
}

// Works through the actions in order and drops the rest of the batch as soon as a question, a
// failure or an end comes up. The reference to run stays valid because turns, which owns it, is
// suspended until this coroutine finishes.
QCoro::Task<std::optional<TaskEnd>> TurnLoop::performBatch(QJsonArray actions, Run& run)
{
    for (const QJsonValue& value : actions) {
        const Action action = parseAction(value.toObject());
        if (task_.stopFlag())
            co_return TaskEnd::stopped();

        if (const Done* done = std::get_if<Done>(&action)) {
            // The service has not seen what the person said meanwhile: show it first.
            if (!notes_.isEmpty())
                co_return std::nullopt;
            co_return TaskEnd::done(done->summary, done->success);
        }
        // Actions after a question are not performed, as they were chosen before the reply was
        // known; the next request carries the reply.
        if (const Ask* ask = std::get_if<Ask>(&action))
            co_return co_await question(ask->question, false, run);
        if (const Confirm* confirm = std::get_if<Confirm>(&action))
            co_return co_await question(confirm->question, true, run);

        // Done, Ask and Confirm have returned by now, so only performed actions count. The 300th
        // still runs; the 301st ends the task instead.
        ++step_;
        task_.report(StepCounted { step_ });
        if (step_ > kMaxActions)
            co_return TaskEnd::done(kTooManySteps, false);

        const StepResult performed = co_await performer_->perform(action);
        task_.report(StepDone { performed.failed
                ? std::nullopt
                : std::optional<QString>(core::text::shorten(performed.line.value_or(performed.action), 60)) });
        run.history.append({ performed.action, performed.result });
        // Kept until the next step request, which takes it out and leaves none behind, so it is
        // sent once. A second zoom in the same batch replaces the first.
        if (performed.zoom)
            closerPicture_ = performed.zoom;
        // Has to follow the append above, since it counts this step among the last three. Coming
        // before the failure check, it also catches a step that keeps failing.
        if (const std::optional<TaskEnd> end = guardRepeats(performed, run))
            co_return end;
        if (performed.endTask)
            co_return TaskEnd::done(*performed.endTask, true);
        // The remaining actions were planned as if this one had worked, so a new picture comes
        // first.
        if (performed.failed)
            co_return std::nullopt;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TaskEnd>> TurnLoop::question(QString question, bool confirm, Run& run)
{
    const std::optional<QString> reply = co_await asking_.ask(question);
    // No reply means either a stop or silence until the timeout; the flag tells them apart, and
    // silence ends the task as a success.
    if (!reply) {
        if (task_.stopFlag())
            co_return TaskEnd::stopped();
        co_return TaskEnd::done(QStringLiteral("I didn't hear back, so I'll leave it there."), true);
    }

    run.addAnswer(question + QStringLiteral(" -> ") + *reply);
    const bool yes = isYes(*reply);
    // For a confirmation, a reply that is neither, such as "make it 5 pm", is passed on as a
    // change to make first.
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

    // Only a refused confirmation ends the task; "no" to a plain question is just an answer.
    if (confirm && no)
        co_return TaskEnd::done(QStringLiteral("Okay, I didn't do that."), true);
    co_return std::nullopt;
}

// Fires when the last three entries have the same action, coordinates aside, and the same result.
// The first time it appends a warning, and that entry breaks the row, so three more equal steps
// are needed before the second time ends the task.
std::optional<TaskEnd> TurnLoop::guardRepeats(const StepResult& performed, Run& run)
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
