#include "agent/AppActions.h"

#include "agent/ComputerUse.h"
#include "core/PersonWords.h"
#include "core/Text.h"
#include "platform/Shell.h"

namespace agent {

namespace {

constexpr int kOpenedAppSettleMs = 1200;
constexpr int kOpenedUrlSettleMs = 1500;
constexpr double kCommandSeconds = 60;
constexpr int kLongestOutput = 4000;
// Enough bytes for 4000 characters of any ordinary script; more is dropped as it is read.
constexpr qsizetype kMostOutputBytes = 64 * 1024;

const QStringList kBrowserWords { QStringLiteral("chrome"), QStringLiteral("google chrome"), QStringLiteral("browser"),
    QStringLiteral("the browser"), QStringLiteral("web browser") };
const QStringList kGenericBrowserWords { QStringLiteral("browser"), QStringLiteral("the browser"),
    QStringLiteral("web browser") };

} // namespace

AppActions::AppActions(TaskContext& task, ComputerUse& steps, platform::Launcher& launcher,
    platform::Workspace& workspace, sys::SystemControl& systemControl, std::function<bool()> taskRunning)
    : task_(task)
    , steps_(steps)
    , launcher_(launcher)
    , workspace_(workspace)
    , systemControl_(systemControl)
    , taskRunning_(std::move(taskRunning))
    , finder_(launcher)
{
}

std::optional<platform::InstalledApplication> AppActions::named(const QString& name) const
{
    if (kGenericBrowserWords.contains(name.toLower())) {
        if (std::optional<platform::InstalledApplication> browser = launcher_.defaultBrowser())
            return browser;
    }
    return finder_.findApp(name);
}

QCoro::Task<StepResult> AppActions::perform(OpenApp open)
{
    const QString name = open.name;
    steps_.begin(QStringLiteral("Opening"), name);
    const std::optional<platform::InstalledApplication> found = named(name);
    bool opened = false;
    if (found)
        opened = co_await launcher_.open(*found);
    if (!opened)
        opened = co_await launcher_.openNamed(name);
    if (opened)
        task_.report(AppOpened { name, found ? std::optional<QString>(found->location) : std::nullopt });
    co_await steps_.settle(kOpenedAppSettleMs);
    const QString action = QStringLiteral("open_app ") + name;
    if (!opened)
        co_return StepResult::failure(action, QStringLiteral("I can't find an app called ") + name);
    co_return StepResult { action, QStringLiteral("opened, the front app is now ") + workspace_.frontApplicationName(),
        QStringLiteral("Opened ") + name, false, {} };
}

QCoro::Task<StepResult> AppActions::perform(OpenUrl open)
{
    const QString action = QStringLiteral("open_url ") + open.text;
    const QString host = open.address.host().isEmpty() ? open.text : open.address.host();
    steps_.begin(QStringLiteral("Opening"), host);
    const bool opened = co_await launcher_.openAddress(open.address);
    // Saying it opened when nothing did would send the service after a page that is not there.
    if (!opened)
        co_return StepResult::failure(action, QStringLiteral("not opened: no app here would open it"));
    task_.report(AddressOpened {});
    co_await steps_.settle(kOpenedUrlSettleMs);
    co_return StepResult { action, QStringLiteral("opened in the browser"), QStringLiteral("Opened ") + host, false,
        {} };
}

QCoro::Task<StepResult> AppActions::perform(RunCommand run)
{
    const QString command = run.command;
    const QString action = QStringLiteral("run_command ") + core::text::shorten(command, 120);
    if (task_.remote()) {
        co_return StepResult::failure(action,
            QStringLiteral("refused: commands in Terminal only run when someone at this Mac presses Run, and this "
                           "task came from their other device. Do it another way (the apps, Finder, the menus)"));
    }
    const bool allowed
        = co_await task_.confirmOnMac(core::words::forPerson(QStringLiteral("Press Run on your %computer to run: "))
                + core::text::shorten(command, 200),
            QStringLiteral("Run this in Terminal?"), run.why.value_or(QString()), command, QStringLiteral("Run"),
            QStringLiteral("Don't Run"));
    if (!allowed) {
        co_return StepResult::failure(action,
            task_.stopFlag() ? QStringLiteral("stopped")
                             : QStringLiteral("the person did not press Run on the Mac. Did not run it"));
    }
    steps_.begin(QStringLiteral("Running"), core::text::shorten(command, 40));
    const QStringList arguments { QStringLiteral("-lc"), command };
    const platform::ShellResult ran
        = co_await platform::Shell::run(launcher_.loginShell(), arguments, kCommandSeconds, kMostOutputBytes);
    QString output = ran.output;
    if (ran.cut || core::text::length(output) > kLongestOutput)
        output = core::text::firstChars(output, kLongestOutput) + QStringLiteral("\n...(cut)");
    if (output.isEmpty())
        output = QStringLiteral("no output");
    const QString result = ran.timedOut ? QStringLiteral("timed out after 60 s. ") + output
                                        : QStringLiteral("exit %1. ").arg(ran.status) + output;
    co_return StepResult { action, result, QStringLiteral("Ran a command"), false, {} };
}

QCoro::Task<StepResult> AppActions::perform(QuickCommand command)
{
    steps_.begin(QStringLiteral("Doing"), QString(command.action).replace(QLatin1Char('_'), QLatin1Char(' ')));
    const std::optional<QString> message = co_await systemControl_.run(command.action, command.value, command.name);
    const QString done = QStringLiteral("system ") + command.action;
    if (!message)
        co_return StepResult::failure(done, QStringLiteral("that control is not available"));
    co_return StepResult { done, *message, core::text::shorten(*message, 40), false, {} };
}

QCoro::Task<std::optional<QuickOpened>> AppActions::quickOpen(QString name)
{
    if (taskRunning_())
        co_return std::nullopt;
    std::optional<platform::InstalledApplication> found = named(name);
    bool instead = false;
    const QString lower = name.toLower();
    if (!found && kBrowserWords.contains(lower)) {
        found = launcher_.defaultBrowser();
        instead = found && !kGenericBrowserWords.contains(lower);
    }
    if (!found)
        co_return std::nullopt;
    const bool opened = co_await launcher_.open(*found);
    if (!opened)
        co_return std::nullopt;
    task_.report(AppOpened { name, found->location });
    co_return QuickOpened { found->name, instead };
}

} // namespace agent
