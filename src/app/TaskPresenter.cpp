/*
 * Follows one task at a time and keeps the island, the glow and the client's messages in step with
 * it. Each agent event arrives at show, which picks the matching on overload. TaskStarted sets the
 * id, reply function and counters that the later events use, and TaskFinished sends the closing
 * messages and drops the reply function. Most progress goes through status, which updates the
 * island and sends the same words to the client; for a remote client it also adds recent steps and
 * a waiting picture.
 */
#include "app/TaskPresenter.h"

#include "app/TaskMessages.h"
#include "core/PersonWords.h"
#include "core/Text.h"

#include <QJsonArray>
#include <QPointer>

namespace app {

namespace {

const QString kStopped = QStringLiteral("Okay, I stopped.");
constexpr int kStepsSent = 8;

// A step as one island line: spaces and tabs trimmed, at most 44 characters.
QString stepLine(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // Both loops stop where the ends meet, so a text of blanks alone becomes empty. With "\tOpen
    // ", from becomes 1 and to becomes 5, which leaves "Open".
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return core::text::shorten(text.mid(from, to - from), 44);
}

} // namespace

TaskPresenter::TaskPresenter(agent::Agent& agent, ui::IslandModel& island, ui::GlowController& glow,
    TaskPresenterServices services, QObject* parent)
    : QObject(parent)
    , island_(island)
    , glow_(glow)
    , services_(services)
{
    connect(&agent, &agent::Agent::happened, this, &TaskPresenter::show);
    // The island may keep this callback longer than the agent lives, so it holds the agent weakly
    // and does nothing once it is gone.
    island_.onStop = [engine = QPointer<agent::Agent>(&agent)] {
        if (engine)
            engine->stop();
    };
}

void TaskPresenter::show(const agent::TaskEvent& event)
{
    std::visit([this](const auto& happened) { on(happened); }, event);
}

void TaskPresenter::send(QJsonObject message)
{
    // The message is this method's own copy, so adding the id leaves the caller's object as it
    // was. Without a reply function, before the first task or after the last one ended, the
    // message is dropped.
    message.insert(QStringLiteral("id"), taskId_);
    if (reply_)
        reply_(message);
}

void TaskPresenter::showOnIsland(const QString& phase, const QString& verb, const QString& object, const QString& app)
{
    // With no task active on the island its fields stay as they are; the caller's message to the
    // client still goes out.
    if (!island_.taskActive())
        return;
    island_.setTaskPhase(phase);
    island_.setVerb(verb);
    island_.setObject(object);
    // An empty name keeps the application shown before.
    if (!app.isEmpty())
        island_.setAppName(app);
    island_.setStep(step_);
    island_.refresh();
}

void TaskPresenter::status(const QString& phase, const QString& verb, const QString& object)
{
    // Asked once, so that the island and the message name the same application.
    const QString app = services_.workspace.frontApplicationName();
    showOnIsland(phase, verb, object, app);
    QJsonObject message = messages::status(phase, verb, object, app, step_);
    if (remote_) {
        // Takes the last eight steps: with 11 steps the list starts at index 3, and with 5 the
        // maximum turns -3 into 0 and all five go.
        message.insert(QStringLiteral("steps"),
            QJsonArray::fromStringList(steps_.mid(std::max<qsizetype>(0, steps_.size() - kStepsSent))));
        // A picture goes out with one status message and is then cleared, so later ones don't
        // repeat it.
        if (pendingThumb_) {
            message.insert(QStringLiteral("thumb"), *pendingThumb_);
            pendingThumb_.reset();
        }
    }
    send(message);
}

void TaskPresenter::on(const agent::TaskStarted& started)
{
    // Clears what the previous task left, so its steps or unsent picture can't reach the new
    // client.
    taskId_ = started.id;
    remote_ = started.remote;
    reply_ = started.reply;
    step_ = 0;
    steps_.clear();
    pendingThumb_.reset();
}

void TaskPresenter::on(const agent::PermissionsMissing& missing)
{
    // Only the client hears of this; the island and the glow stay unchanged.
    send(messages::say(missing.line));
}

void TaskPresenter::on(const agent::TurnsBegan&)
{
    // Before the first picture the task's screen is the pointer's, as the capture chooses it.
    services_.overlaysFollow(std::nullopt);
    island_.taskStart();
    glow_.setActive(true);
}

void TaskPresenter::on(const agent::Looking&)
{
    status(QStringLiteral("looking"), QStringLiteral("Looking"), QStringLiteral("at the screen"));
}

void TaskPresenter::on(const agent::PictureTaken& taken)
{
    // The thumbnail is made only for a remote client and waits for the next status call; a newer
    // picture replaces one not yet sent.
    if (remote_)
        pendingThumb_ = services_.capture.thumb(taken.shot.jpeg);
    // The picture's size is multiplied by its scale to get the area on screen, while the origin is
    // used as it is: 1000 by 600 at scale 1.5 covers 1500 by 900.
    services_.overlaysFollow(QRectF(taken.shot.origin, QSizeF(taken.shot.w, taken.shot.h) * taken.shot.scale));
    island_.setThumb(taken.shot.image);
    island_.refresh();
    island_.screenshotTaken();
    glow_.model().setShotAt(services_.clock.now());
}

void TaskPresenter::on(const agent::Thinking&)
{
    status(QStringLiteral("thinking"), QStringLiteral("Thinking"), QString());
    island_.setTypingOn(false);
    island_.refresh();
    glow_.setMode(ui::GlowMode::thinking);
}

void TaskPresenter::on(const agent::StepCounted& counted)
{
    // Nothing is shown yet; the number appears with the next status.
    step_ = counted.step;
}

void TaskPresenter::on(const agent::StepBegan& began)
{
    status(QStringLiteral("acting"), began.verb, began.object);
    glow_.setMode(ui::GlowMode::calm);
    // With an empty object the joined text ends in a space, which stepLine trims. The step joins
    // steps_ only when StepDone arrives.
    island_.beginStep(stepLine(began.verb + QLatin1Char(' ') + began.object));
}

void TaskPresenter::on(const agent::Tapped& tapped)
{
    glow_.model().setFlashAt(services_.clock.now());
    glow_.ripple(tapped.at);
    island_.setTypingOn(false);
    island_.addTapTick();
    island_.refresh();
}

void TaskPresenter::on(const agent::Scrolled& scrolled)
{
    island_.scrolled(scrolled.direction);
}

void TaskPresenter::on(const agent::TypedSoFar& typing)
{
    island_.setTyped(typing.typed);
    island_.setTypingOn(true);
    island_.refresh();
}

void TaskPresenter::on(const agent::AppOpened& opened)
{
    island_.openedApp(opened.name, opened.location);
}

void TaskPresenter::on(const agent::AddressOpened&)
{
    // Marked as a link before the launch, which gets an empty image because an address brings no
    // application picture here.
    island_.setLaunchIsLink(true);
    island_.launch(QImage());
}

void TaskPresenter::on(const agent::StepDone& done)
{
    // A step without a text to show is left out of the list, but the island still hears that it
    // ended.
    if (done.shown)
        steps_.append(*done.shown);
    island_.stepDone();
}

void TaskPresenter::on(const agent::Asked& asked)
{
    const QString app = services_.workspace.frontApplicationName();
    island_.ask(asked.question);
    island_.setTypingOn(false);
    island_.addJiggleTick();
    island_.refresh();
    glow_.setMode(ui::GlowMode::calm);
    showOnIsland(QStringLiteral("asking"), QStringLiteral("Asking you"), QString(), app);
    // Sent directly and not through status, so a waiting picture stays for the next status call.
    // The status goes before the question itself.
    send(messages::status(QStringLiteral("asking"), QStringLiteral("Asking you"), QString(), app, step_));
    send(messages::ask(asked.question));
}

void TaskPresenter::on(const agent::ConsentNeeded& needed)
{
    const QString app = services_.workspace.frontApplicationName();
    // The island's text says where the person is awaited; the client gets the bare question, and
    // the place goes into its status message.
    island_.ask(core::words::forPerson(QStringLiteral("Waiting for you on the %computer: ")) + needed.spoken);
    showOnIsland(QStringLiteral("asking"), QStringLiteral("Waiting for you"), QString(), app);
    send(messages::status(QStringLiteral("asking"), QStringLiteral("Waiting for you"),
        core::words::forPerson(QStringLiteral("on the %computer")), app, step_));
    send(messages::ask(needed.spoken));
}

void TaskPresenter::on(const agent::ConfirmationAnswered&)
{
    status(QStringLiteral("thinking"), QStringLiteral("Thinking"), QString());
}

void TaskPresenter::on(const agent::TaskFinished& finished)
{
    using Kind = agent::TaskEnd::Kind;
    const agent::TaskEnd& end = finished.end;
    const QString app = services_.workspace.frontApplicationName();
    QJsonObject closing;
    QJsonObject last;
    // Each ending sets the island and the glow and prepares two messages: a closing status, and a
    // last one with the result.
    switch (end.kind) {
    case Kind::done:
        island_.taskEnd(end.text, end.success);
        island_.finished(end.success);
        glow_.setMode(end.success ? ui::GlowMode::done : ui::GlowMode::error);
        // An unsuccessful end has the phase "error" in its status, yet its last message is still
        // of type done, with success false.
        closing = end.success
            ? messages::status(QStringLiteral("done"), QStringLiteral("Done"), QString(), app, step_)
            : messages::status(QStringLiteral("error"), QStringLiteral("Couldn't finish"), QString(), app, step_);
        last = messages::done(end.text, end.success);
        break;
    case Kind::failed:
        island_.taskEnd(end.text, false);
        island_.setTypingOn(false);
        island_.addShakeTick();
        island_.refresh();
        glow_.setMode(ui::GlowMode::error);
        closing = messages::status(QStringLiteral("error"), QStringLiteral("Error"), QString(), app, step_);
        last = messages::error(end.text);
        break;
    case Kind::stopped:
        // Stopping counts as a success, with the fixed sentence in place of the agent's text.
        island_.taskEnd(kStopped, true);
        island_.stopped();
        glow_.setMode(ui::GlowMode::calm);
        closing = messages::status(QStringLiteral("done"), QStringLiteral("Stopped"), QString(), app, step_);
        last = messages::done(kStopped, true);
        break;
    }
    send(closing);
    send(last);
    glow_.setActive(false);
    // Released only after both messages are out; from here until the next TaskStarted, send
    // reaches nobody.
    reply_ = nullptr;
}

} // namespace app
