#include "agent/Agent.h"

#include "core/PersonWords.h"
#include "core/Spawn.h"
#include "core/Text.h"

namespace agent {

namespace {

QString sayWhilePermissionsMissing(bool remote)
{
    return core::words::forPerson(remote
            ? QStringLiteral("Vantoro on your %computer needs its permissions turned on first. Someone at the "
                             "%computer has to turn them on in the window that just opened there.")
            : QStringLiteral("I need your okay on the %computer first. Turn on Vantoro in the window that just "
                             "opened, and I'll carry on."));
}

} // namespace

Agent::Agent(AgentServices services, QObject* parent)
    : QObject(parent)
    , services_(services)
    , asking_(services.clock, services.dialogs, *this)
    , computerUse_(*this,
          ComputerUseServices {
              services.clock, services.capture, services.input, services.poster, services.accessibility })
    , appActions_(*this, computerUse_, services.launcher, services.workspace, services.systemControl,
          [this] { return running_; })
    , dispatch_(computerUse_, appActions_)
    , loop_(TurnServices { services.clock, services.capture, services.stepClient }, *this, asking_, dispatch_)
{
}

void Agent::start(
    const QString& id, QObject* owner, const QString& goal, const QString& context, bool remote, Reply reply)
{
    running_ = true;
    stop_.clear();
    taskId_ = id;
    owner_ = owner;
    remote_ = remote;
    loop_.reset();
    report(TaskStarted { id, remote, std::move(reply) });
    core::spawn(body(goal, context), "task");
}

QCoro::Task<> Agent::body(QString goal, QString context)
{
    std::optional<TaskEnd> end = co_await waitForPermissions();
    if (!end) {
        services_.capture.useDisplayUnderPointer();
        report(TurnsBegan {});
        end = co_await loop_.run(core::text::firstChars(goal, 1000), core::text::firstChars(context, 600));
    }
    finish(*end);
}

QCoro::Task<std::optional<TaskEnd>> Agent::waitForPermissions()
{
    const platform::Permissions& permissions = services_.permissions;
    auto granted = [&] { return permissions.accessibilityGranted() && permissions.screenCaptureGranted(); };
    if (granted())
        co_return std::nullopt;

    services_.setup.show(true);
    report(PermissionsMissing { sayWhilePermissionsMissing(remote_) });
    for (int look = 0; look < kPermissionLooks; ++look) {
        co_await stop_.pause(services_.clock, 1000);
        if (stop_.raised())
            co_return TaskEnd::stopped();
        if (granted())
            co_return std::nullopt;
    }
    if (!permissions.accessibilityGranted())
        co_return TaskEnd::failed(core::words::forPerson(QStringLiteral(
            "Accessibility is still off, so I can't use your %computer yet. Turn it on in the setup window and ask "
            "me again.")));
    if (permissions.screenAccess() == platform::ScreenAccess::otherSession)
        co_return TaskEnd::failed(QStringLiteral("Screen Recording is still off. Vantoro works in an X11 session or "
                                                 "in GNOME on Wayland: log in with one of them, then ask me again."));
    co_return TaskEnd::failed(QStringLiteral(
        "Screen Recording is still off: Vantoro can't read this display. Restart Vantoro, then ask me again."));
}

void Agent::note(const QString& id, const QString& text)
{
    if (!running_ || id != taskId_)
        return;
    loop_.note(text);
}

void Agent::resolveAnswer(const std::optional<QString>& text)
{
    asking_.resolve(text);
}

void Agent::report(const TaskEvent& event)
{
    Q_EMIT happened(event);
}

QCoro::Task<bool> Agent::confirmInCall(QString question)
{
    return asking_.confirmInCall(question);
}

QCoro::Task<bool> Agent::confirmOnMac(
    QString spoken, QString title, QString info, std::optional<QString> command, QString yes, QString no)
{
    return asking_.confirmOnMac(spoken, title, info, command, yes, no);
}

void Agent::finish(const TaskEnd& end)
{
    report(TaskFinished { end });
    running_ = false;
    owner_ = nullptr;
    asking_.close();
}

void Agent::stop()
{
    if (!running_)
        return;
    stop_.raise();
    resolveAnswer(std::nullopt);
    if (services_.dialogs.open())
        services_.dialogs.abortOpen();
}

} // namespace agent
