// Where a turn's time goes: real tasks on Xvfb with the glow and the island
// on screen, against the development server answering at once with a wait of
// no length, with and without a compositing manager. Each turn is cut into its
// phases by the engine's own events, and so is the fixed cost of starting and
// ending a task. Each case runs in a child process with its own
// Qt on its own Xvfb, inside a session bus with the accessibility bus.
#include "Bench.h"
#include "DesktopEngine.h"
#include "PaintClock.h"
#include "StepActions.h"
#include "XvfbChild.h"

#include "platform/x11/X11Platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QMap>
#include <QTest>
#include <QTimer>

namespace bench {

namespace {

constexpr int kShortTask = 30;
constexpr int kLongTask = 40;
constexpr int kTaskLimitMs = 120000;

// `turns` turns of a wait of no length (three different spellings, so the
// engine never takes them for a step repeated), then done.
QJsonArray waitingTurns(int turns)
{
    const double lengths[] = { 0, 0.0001, 0.0002 };
    QJsonArray scenario;
    for (int i = 0; i < turns; ++i)
        scenario.append(QJsonObject { { "actions", QJsonArray { cu("wait", { { "duration", lengths[i % 3] } }) } } });
    scenario.append(
        QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Waited." } } } } });
    return scenario;
}

// The milliseconds of each phase of each turn, from the engine's events.
struct Phases {
    QList<double> capture; // looking until the picture is taken and shown
    QList<double> presenter; // the picture shown until thinking
    QList<double> request; // thinking until the answer's first step
    QList<double> action; // the step
    QList<double> rest; // the step's end until the next look
    QList<double> host; // all but the request
    double wallMs = 0;
    double cpuMs = 0;
    double paintingMs = 0; // in the overlays' paint events
    int paints = 0;
    double startMs = 0; // the task asked for until its first look
    double endMs = 0; // the task finished until the engine is free
};

std::optional<Phases> runTask(platform::Platform& desktop, int turns)
{
    DevServer service(waitingTurns(turns));
    if (!service.started())
        return std::nullopt;
    DesktopEngine rig(desktop, service, DesktopEngine::Overlays::onScreen);
    Phases phases;
    QElapsedTimer clock;
    clock.start();
    double looking = -1, taken = -1, thinking = -1, counted = -1, done = -1, finished = -1;
    QObject::connect(&rig.agent, &agent::Agent::happened, [&](const agent::TaskEvent& event) {
        const double now = clock.nsecsElapsed() / 1e6;
        if (std::holds_alternative<agent::Looking>(event)) {
            if (done >= 0)
                phases.rest.append(now - done);
            else
                phases.startMs = now;
            looking = now;
        } else if (std::holds_alternative<agent::PictureTaken>(event)) {
            taken = now;
        } else if (std::holds_alternative<agent::Thinking>(event)) {
            thinking = now;
            phases.capture.append(taken - looking);
            phases.presenter.append(now - taken);
        } else if (std::holds_alternative<agent::StepCounted>(event)) {
            counted = now;
            phases.request.append(now - thinking);
        } else if (std::holds_alternative<agent::StepDone>(event)) {
            done = now;
            phases.action.append(now - counted);
        } else if (std::holds_alternative<agent::TaskFinished>(event)) {
            finished = now;
        }
    });
    const double cpuBefore = processCpuSeconds();
    const double paintingBefore = PaintTimedApplication::paintingMs();
    const int paintsBefore = PaintTimedApplication::paints();
    QList<QJsonObject> sent;
    rig.agent.start(QStringLiteral("bench"), nullptr, QStringLiteral("wait a while"), QString(), false,
        [&](const QJsonObject& message) { sent.append(message); });
    // The host's own loop, not a test's polling one: that sleeps 10 ms between
    // rounds, so every answer from another thread would wait for it.
    QEventLoop loop;
    QTimer::singleShot(kTaskLimitMs, &loop, &QEventLoop::quit);
    QObject::connect(&rig.agent, &agent::Agent::happened, &loop, [&loop](const agent::TaskEvent& event) {
        if (std::holds_alternative<agent::TaskFinished>(event))
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    if (rig.agent.running() || sent.isEmpty() || sent.last().value("type").toString() != QLatin1String("done")
        || phases.rest.size() != turns) {
        std::fprintf(stderr, "a task of %d turns did not end done after %d turns: %s\n", turns, int(phases.rest.size()),
            sent.isEmpty() ? "nothing sent" : qPrintable(QJsonDocument(sent.last()).toJson(QJsonDocument::Compact)));
        return std::nullopt;
    }
    phases.wallMs = clock.nsecsElapsed() / 1e6;
    phases.cpuMs = (processCpuSeconds() - cpuBefore) * 1000;
    phases.paintingMs = PaintTimedApplication::paintingMs() - paintingBefore;
    phases.paints = PaintTimedApplication::paints() - paintsBefore;
    phases.endMs = phases.wallMs - finished;
    for (qsizetype i = 0; i < phases.request.size(); ++i) {
        const double rest = i < phases.rest.size() ? phases.rest[i] : 0;
        phases.host.append(phases.capture[i] + phases.presenter[i] + phases.action[i] + rest);
    }
    return phases;
}

} // namespace

// The child: Qt on the display it was given, the engine wired as the host wires it.
int turnsRun()
{
    std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
    if (!desktop) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    desktop->permissions().turnOnAccessibility();
    if (!QTest::qWaitFor([&] { return desktop->permissions().accessibilityGranted(); }, 10000)) {
        std::fprintf(stderr, "accessibility did not turn on\n");
        return 1;
    }
    // One task first, so that what is made once per process is not counted.
    if (!runTask(*desktop, 3))
        return 1;
    const std::optional<Phases> shortTask = runTask(*desktop, kShortTask);
    const std::optional<Phases> longTask = runTask(*desktop, kLongTask);
    if (!shortTask || !longTask)
        return 1;
    const Phases& p = *longTask;
    figure("host_ms", median(p.host));
    figure("capture_ms", median(p.capture));
    figure("presenter_ms", median(p.presenter));
    figure("request_ms", median(p.request));
    figure("action_ms", median(p.action));
    figure("rest_ms", median(p.rest));
    figure("cpu_per_turn_ms", p.cpuMs / kLongTask);
    figure("painting_per_turn_ms", p.paintingMs / kLongTask);
    figure("paints_per_s", p.paints / (p.wallMs / 1000));
    // What a task costs beyond its turns: before its first look and after it finished.
    figure("fixed_ms", median({ shortTask->startMs + shortTask->endMs, p.startMs + p.endMs }));
    figure("start_ms", p.startMs);
    figure("end_ms", p.endMs);
    figure("turn_wall_ms", (p.wallMs - p.startMs - p.endMs) / (kLongTask + 1));
    return 0;
}

int turns()
{
    const std::optional<QMap<QString, double>> composited
        = figuresOnXvfb(QStringLiteral("turn-run"), { true, true }, 300000, QStringLiteral(VANTORO_IN_SESSION));
    const std::optional<QMap<QString, double>> bare
        = figuresOnXvfb(QStringLiteral("turn-run"), { true, false }, 300000, QStringLiteral(VANTORO_IN_SESSION));
    if (!composited || !bare)
        return 1;
    const QMap<QString, double>& with = *composited;
    const QMap<QString, double>& without = *bare;
    std::printf("a task of %d turns, each a wait of no length answered at once, glow and island on screen, "
                "1920x1080 (medians):\n",
        kLongTask);
    std::printf("%-34s %12s %12s\n", "", "compositor", "none");
    for (const auto& [key, label] : std::initializer_list<std::pair<const char*, const char*>> {
             { "host_ms", "host's own time per turn, ms" },
             { "capture_ms", "  picture taken and shown, ms" },
             { "presenter_ms", "  picture to thinking, ms" },
             { "action_ms", "  the wait of no length, ms" },
             { "rest_ms", "  step's end to the next look, ms" },
             { "request_ms", "step request round trip, ms" },
             { "turn_wall_ms", "a whole turn, wall clock, ms" },
             { "cpu_per_turn_ms", "host CPU per turn, ms" },
             { "painting_per_turn_ms", "  of which overlay frames, ms" },
             { "paints_per_s", "overlay windows painted a second" },
             { "fixed_ms", "fixed cost per task, ms" },
             { "start_ms", "  asked to first look, ms" },
             { "end_ms", "  finished to the engine free, ms" },
         })
        std::printf("%-34s %12.2f %12.2f\n", label, with[key], without[key]);
    figure("turn_host_ms", with["host_ms"]);
    figure("turn_host_ms_no_compositor", without["host_ms"]);
    figure("turn_capture_ms", with["capture_ms"]);
    figure("turn_request_ms", with["request_ms"]);
    figure("turn_cpu_ms", with["cpu_per_turn_ms"]);
    figure("turn_fixed_ms", with["fixed_ms"]);
    figure("turn_fixed_ms_no_compositor", without["fixed_ms"]);
    return 0;
}

} // namespace bench
