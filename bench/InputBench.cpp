// A click and a 40-character mixed text, each timed until the receiving Qt
// window has it, beside xdotool, which script-driven assistants run per action.
#include "Bench.h"
#include "TestApp.h"
#include "XvfbServer.h"

#include "core/RealClock.h"
#include "core/Text.h"
#include "platform/input/Input.h"
#include "platform/x11/XTestPoster.h"
#include "platform/x11/XkbKeyboardLayout.h"

#include <QStandardPaths>

namespace bench {

namespace {

// Texts get fewer rounds because each is slow: 40 characters have 39 gaps, which at 15 to 40 ms
// come to about 0.6 to 1.6 s.
constexpr int kClicks = 20;
constexpr int kTexts = 5;
// Plain letters, accented ones, a symbol and an emoji. The emoji is a surrogate pair, so these 40
// characters are 41 UTF-16 units, and QString::size() would not give the number to print.
const QString kText = QStringLiteral("Grüße aus Köln: naïve café, ✓ done 😀 ok!");

// Counts over the whole event list since the window started, so callers compare with an earlier
// count rather than with zero.
qsizetype count(TestApp& app, const QString& kind)
{
    const QList<QJsonObject>& events = app.events();
    return std::count_if(events.begin(), events.end(), [&](const QJsonObject& e) { return e.value("event") == kind; });
}

// The event handed to the predicate is ignored and the whole list counted again, so it does not
// matter which event prompts the check. False means that the count was not reached in time.
bool waitForCount(TestApp& app, const QString& kind, qsizetype wanted)
{
    return app.waitFor([&](const QJsonObject&) { return count(app, kind) >= wanted; }, 10000).has_value();
}

// Only a report with exactly this value counts, so the partial texts that arrive during typing do
// not end the wait. An empty `text` waits for a cleared field.
bool waitForText(TestApp& app, const QString& text)
{
    return app
        .waitFor(
            [&](const QJsonObject& e) {
                return e.value("event") == "text" && e.value("field") == "field" && e.value("value") == text;
            },
            20000)
        .has_value();
}

} // namespace

int input()
{
    XvfbServer server;
    // Checked before the test window is started, which would have no display to open on.
    if (!server.running())
        return 1;
    TestApp app;
    const std::unique_ptr<platform::x11::XcbConnection> x = platform::x11::XcbConnection::open();
    if (!app.ready() || !x)
        return 1;
    core::RealClock clock;
    platform::x11::XTestPoster poster(*x);
    platform::x11::XkbKeyboardLayout layout(*x);
    platform::Input input(clock, poster, layout);
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) {
        std::printf("xdotool is missing (scripts/deps installs it)\n");
        return 1;
    }
    const QRect pad = app.area(QStringLiteral("pad"));
    const QPointF at = QRectF(pad).center();
    const QPointF fieldAt = QRectF(app.area(QStringLiteral("field"))).center();

    // The count is read before the click, since a release arriving in between would otherwise be
    // missed. The wait lies inside the timed part for both sides, so its cost falls on both.
    const QList<double> ours = timeRuns(kClicks, [&] {
        const qsizetype before = count(app, QStringLiteral("release"));
        QCoro::waitFor(input.click(at, platform::Input::Button::left, 1, 0));
        waitForCount(app, QStringLiteral("release"), before + 1);
    });
    const QList<double> theirs = timeRuns(kClicks, [&] {
        const qsizetype before = count(app, QStringLiteral("release"));
        // Its own result is not used: the enclosing timeRuns measures from the start of xdotool
        // until the window has the release. One process both moves and clicks.
        timeProgram(xdotool,
            { QStringLiteral("mousemove"), QString::number(int(at.x())), QString::number(int(at.y())),
                QStringLiteral("click"), QStringLiteral("1") });
        waitForCount(app, QStringLiteral("release"), before + 1);
    });

    // Parsed once, outside the timed parts. Both must be combinations that parse() accepts,
    // because clearField dereferences them directly.
    const std::optional<platform::Input::Combo> selectAll = input.parse(QStringLiteral("ctrl+a"));
    const std::optional<platform::Input::Combo> erase = input.parse(QStringLiteral("backspace"));
    // The click also gives the field the keyboard focus, which xdotool needs as it types into
    // whatever has it. Waiting for the empty value matters because every round types the same
    // text, and the old one must be gone first.
    const auto clearField = [&] {
        QCoro::waitFor(input.click(fieldAt, platform::Input::Button::left, 1, 0));
        QCoro::waitFor(input.press(*selectAll, 30));
        QCoro::waitFor(input.press(*erase, 30));
        waitForText(app, QString());
    };
    QList<double> ourTyping;
    QList<double> theirTyping;
    // Ours and theirs take turns, so a slow spell of the machine touches both. Each timeRuns call
    // has a single round, which keeps the clearing outside the measurement.
    for (int i = 0; i < kTexts; ++i) {
        clearField();
        ourTyping += timeRuns(1, [&] {
            QCoro::waitFor(input.type(kText, [] { return false; }));
            waitForText(app, kText);
        });
        clearField();
        theirTyping += timeRuns(1, [&] {
            timeProgram(xdotool, { QStringLiteral("type"), kText });
            waitForText(app, kText);
        });
    }

    std::printf("input on Xvfb into a Qt window, each until the window has it: a click (median of %d) and a "
                "%d-character mixed text (median of %d); our typing keeps a person's 15-40 ms between characters, "
                "xdotool types with its default 12 ms\n",
        kClicks, core::text::length(kText), kTexts);
    figure("click_median_ms", median(ours));
    figure("xdotool_click_median_ms", median(theirs));
    // Only clicks get a ratio. Typing time is largely chosen pauses: 39 gaps of 12 ms are already
    // 468 ms for xdotool, and ours are longer on purpose.
    figure("click_speedup_vs_xdotool", median(theirs) / median(ours));
    figure("type40_median_ms", median(ourTyping));
    figure("xdotool_type40_median_ms", median(theirTyping));
    return 0;
}

} // namespace bench
