#include "agent/Agent.h"

#include "core/PersonWords.h"
#include "core/Spawn.h"
#include "core/Text.h"

#include <QJsonArray>

namespace agent {

namespace {

const QString kStopped = QStringLiteral("Okay, I stopped.");

QString sayWhilePermissionsMissing(bool remote)
{
    return core::words::forPerson(remote
            ? QStringLiteral("Vantoro on your %computer needs its permissions turned on first. Someone at the "
                             "%computer has to turn them on in the window that just opened there.")
            : QStringLiteral("I need your okay on the %computer first. Turn on Vantoro in the window that just "
                             "opened, and I'll carry on."));
}

} // namespace

Agent::Agent(ui::IslandModel& island, ui::GlowController& glow, AgentServices services, QObject* parent)
    : QObject(parent)
    , island_(island)
    , glow_(glow)
    , services_(services)
    , computerUse_(*this,
          ComputerUseServices {
              services.clock, services.capture, services.input, services.poster, services.accessibility, island, glow })
    , appActions_(*this, computerUse_, services.launcher, services.workspace, services.systemControl, island)
    , dispatch_(computerUse_, appActions_)
{
    island_.onStop = [engine = QPointer<Agent>(this)] {
        if (engine)
            engine->stop();
    };
}

void Agent::start(
    const QString& id, QObject* owner, const QString& goal, const QString& context, bool remote, Reply reply)
{
    running_ = true;
    stopFlag_ = false;
    taskId_ = id;
    owner_ = owner;
    send_ = std::move(reply);
    notes_.clear();
    zoomPending_.reset();
    shot_.reset();
    pendingThumb_.reset();
    steps_.clear();
    stepNo_ = 0;
    remote_ = remote;
    core::spawn(body(goal, context), "task");
}

QCoro::Task<> Agent::body(QString goal, QString context)
{
    const std::optional<TaskEnd> end = co_await waitForPermissions();
    if (end) {
        finish(*end);
        co_return;
    }
    services_.capture.useDisplayUnderPointer();
    island_.taskStart();
    glow_.setActive(true);
    co_await run(core::text::firstChars(goal, 1000), core::text::firstChars(context, 600));
}

QCoro::Task<std::optional<TaskEnd>> Agent::waitForPermissions()
{
    const platform::Permissions& permissions = services_.permissions;
    auto granted = [&] { return permissions.accessibilityGranted() && permissions.screenCaptureGranted(); };
    if (granted())
        co_return std::nullopt;

    services_.setup.show(true);
    emit(QJsonObject { { QStringLiteral("type"), QStringLiteral("say") },
        { QStringLiteral("line"), sayWhilePermissionsMissing(remote_) } });
    for (int look = 0; look < kPermissionLooks; ++look) {
        co_await services_.clock.sleep(1000);
        if (stopFlag_)
            co_return TaskEnd::stopped();
        if (granted())
            co_return std::nullopt;
    }
    if (!permissions.accessibilityGranted())
        co_return TaskEnd::failed(core::words::forPerson(QStringLiteral(
            "Accessibility is still off, so I can't use your %computer yet. Turn it on in the setup window and ask "
            "me again.")));
    co_return TaskEnd::failed(QStringLiteral("Screen Recording is still off. Vantoro needs an X11 session: log in "
                                             "with an Xorg session, then ask me again."));
}

void Agent::note(const QString& id, const QString& text)
{
    if (!running_ || id != taskId_)
        return;
    notes_.append(core::text::firstChars(text, kLongestSaying));
    if (notes_.size() > kMostNotes)
        notes_.removeFirst();
}

void Agent::resolveAnswer(const std::optional<QString>& text)
{
    answerTimeout_.cancel();
    if (answerCont_.waiting())
        answerCont_.deliver(text ? std::optional<QString>(core::text::firstChars(*text, kLongestSaying)) : text);
}

void Agent::emit(QJsonObject message)
{
    message.insert(QStringLiteral("id"), taskId_);
    if (send_)
        send_(message);
}

void Agent::showOnIsland(const QString& phase, const QString& verb, const QString& object, const QString& app)
{
    if (!island_.taskActive())
        return;
    island_.setTaskPhase(phase);
    island_.setVerb(verb);
    island_.setObject(object);
    if (!app.isEmpty())
        island_.setAppName(app);
    island_.setStep(stepNo_);
    island_.refresh();
}

QJsonObject Agent::statusMessage(
    const QString& phase, const QString& verb, const QString& object, const QString& app) const
{
    return QJsonObject {
        { QStringLiteral("type"), QStringLiteral("status") },
        { QStringLiteral("phase"), phase },
        { QStringLiteral("verb"), verb },
        { QStringLiteral("object"), core::text::shorten(object, 80) },
        { QStringLiteral("app"), app },
        { QStringLiteral("step"), stepNo_ },
    };
}

void Agent::status(const QString& phase, const QString& verb, const QString& object)
{
    const QString app = services_.workspace.frontApplicationName();
    showOnIsland(phase, verb, object, app);
    QJsonObject message = statusMessage(phase, verb, object, app);
    if (remote_) {
        message.insert(
            QStringLiteral("steps"), QJsonArray::fromStringList(steps_.mid(std::max<qsizetype>(0, steps_.size() - 8))));
        if (pendingThumb_) {
            message.insert(QStringLiteral("thumb"), *pendingThumb_);
            pendingThumb_.reset();
        }
    }
    emit(message);
}

void Agent::finish(const TaskEnd& end)
{
    const QString app = services_.workspace.frontApplicationName();
    QJsonObject closing;
    QJsonObject last;
    switch (end.kind) {
    case TaskEnd::Kind::done:
        island_.taskEnd(end.text, end.success);
        island_.finished(end.success);
        glow_.setMode(end.success ? ui::GlowMode::done : ui::GlowMode::error);
        closing = end.success
            ? statusMessage(QStringLiteral("done"), QStringLiteral("Done"), QString(), app)
            : statusMessage(QStringLiteral("error"), QStringLiteral("Couldn't finish"), QString(), app);
        last = { { QStringLiteral("type"), QStringLiteral("done") }, { QStringLiteral("summary"), end.text },
            { QStringLiteral("success"), end.success } };
        break;
    case TaskEnd::Kind::failed:
        island_.taskEnd(end.text, false);
        island_.setTypingOn(false);
        island_.addShakeTick();
        island_.refresh();
        glow_.setMode(ui::GlowMode::error);
        closing = statusMessage(QStringLiteral("error"), QStringLiteral("Error"), QString(), app);
        last = { { QStringLiteral("type"), QStringLiteral("error") }, { QStringLiteral("message"), end.text } };
        break;
    case TaskEnd::Kind::stopped:
        island_.taskEnd(kStopped, true);
        island_.stopped();
        glow_.setMode(ui::GlowMode::calm);
        closing = statusMessage(QStringLiteral("done"), QStringLiteral("Stopped"), QString(), app);
        last = { { QStringLiteral("type"), QStringLiteral("done") }, { QStringLiteral("summary"), kStopped },
            { QStringLiteral("success"), true } };
        break;
    }
    emit(closing);
    emit(last);
    glow_.setActive(false);
    running_ = false;
    owner_ = nullptr;
    send_ = nullptr;
    answerTimeout_.cancel();
    answerCont_.reset();
}

void Agent::stop()
{
    if (!running_)
        return;
    stopFlag_ = true;
    resolveAnswer(std::nullopt);
    if (services_.dialogs.open())
        services_.dialogs.abortOpen();
}

} // namespace agent
