// Labels under a point, the password-focus test and the front window, read
// from a Qt window on Xvfb, beside a Python AT-SPI script started per
// question as script-driven assistants do. Needs the accessibility bus: run
// it through tests/x11/in_session.sh.
#include "Bench.h"
#include "TestApp.h"
#include "XvfbServer.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/x11/AtspiAccessibility.h"

#include <QDeadlineTimer>
#include <QThread>

namespace bench {

namespace {

// Each of their rounds starts a Python process, while ours reuse one backend already running in
// this process, so ours can afford more rounds; each side is reduced to its own median.
constexpr int kOurQueryRounds = 60;
constexpr int kTheirQueryRounds = 8;

} // namespace

int accessibility()
{
    // The server is declared first so that it is destroyed last, after the connection, the backend
    // and the test window that use its display.
    XvfbServer server(QSize(1920, 1080));
    const std::unique_ptr<platform::x11::XcbConnection> x = platform::x11::XcbConnection::open();
    if (!server.running() || !x) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    const platform::linux_desktop::InstalledEntries installed;
    platform::x11::AtspiAccessibility backend(*x, installed);
    platform::Accessibility accessibility(backend);
    TestApp app;
    if (!app.ready()) {
        std::fprintf(stderr, "the test window did not start\n");
        return 1;
    }
    // Going through QRectF gives the true middle: a QRect at 0 that is 100 wide has its centre at
    // 49, the same area as a QRectF at 50.
    const QPointF button = QRectF(app.area(QStringLiteral("send"))).center();
    const QDeadlineTimer registered(10000);
    // An empty answer is asked for again after 50 ms, for up to 10 s, so the timed runs below do
    // not start on a window that has nothing to report yet.
    while (QCoro::waitFor(accessibility.labels(button)).isEmpty() && !registered.hasExpired())
        QThread::msleep(50);
    if (registered.hasExpired()) {
        std::fprintf(stderr, "the window never joined the accessibility bus (run through tests/x11/in_session.sh)\n");
        return 1;
    }

    // waitFor runs an event loop until the answer is in, so each time covers the whole question,
    // not just the sending of it.
    const QList<double> labels = timeRuns(kOurQueryRounds, [&] { QCoro::waitFor(accessibility.labels(button)); });
    const QList<double> focus = timeRuns(kOurQueryRounds, [&] { QCoro::waitFor(accessibility.focusedIsSecure()); });
    const QList<double> front = timeRuns(kOurQueryRounds, [&] { QCoro::waitFor(accessibility.frontWindow()); });
    QList<double> script;
    for (int i = 0; i < kTheirQueryRounds; ++i) {
        const double ms = timeProgram(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(VANTORO_ATSPI_SCRIPT), QString::number(app.pid()), QString::number(int(button.x())),
                QString::number(int(button.y())) });
        // A negative time marks a failed run, and a single one ends the benchmark before any
        // figure is printed.
        if (ms < 0) {
            std::fprintf(stderr, "the Python AT-SPI script failed (scripts/deps installs gir1.2-atspi-2.0)\n");
            return 1;
        }
        script.append(ms);
    }

    std::printf("accessibility of a Qt window on Xvfb, medians of %d runs (ours) and %d (theirs)\n", kOurQueryRounds,
        kTheirQueryRounds);
    figure("labels_median_ms", median(labels));
    figure("focused_is_secure_median_ms", median(focus));
    figure("front_window_median_ms", median(front));
    figure("python_script_labels_median_ms", median(script));
    // Above 1 means ours is quicker: 300 ms for the script against 3 ms for ours prints 100.00.
    figure("labels_speedup_vs_python_script", median(script) / median(labels));
    return 0;
}

} // namespace bench
