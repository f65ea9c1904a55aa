/*
 * Carries out pointer, scroll, wait and picture actions, each as a coroutine that returns a
 * StepResult for the history. A typical step maps the picture's pixels to a screen point, reports
 * that it began, acts through a platform service, and waits a moment for the screen to react.
 * Positions go back into the action text in picture coordinates, so the step service reads them in
 * the same terms it used.
 */
#include "agent/ComputerUse.h"

#include "agent/PictureMapping.h"
#include "core/Text.h"

#include <QJsonArray>

#include <cmath>

namespace agent {

namespace {

const QString kDone = QStringLiteral("done");

// How a real number reads in an action text: "2.0", "1.5".
QString realText(double value)
{
    // The shortest form of 2 is "2", which gets ".0"; a form with an exponent, such as "1e+20", is
    // left as it is.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

// The settler gets the excluded windows through a callback, so it can ask for the current ones
// each time. The lambda holds a reference to task, which must therefore outlive this object.
ComputerUse::ComputerUse(TaskContext& task, ComputerUseServices services)
    : task_(task)
    , s_(services)
    , settler_(
          services.clock, services.capture, services.accessibility, [&task] { return task.excludedWindows(); },
          task.stopSignal())
{
}

// Without a pixel the action happens where the pointer is now, or at (0, 0) when the pointer's
// position is not available.
QPointF ComputerUse::screenPoint(const std::optional<QPointF>& pixel) const
{
    if (pixel)
        return PictureMapping(task_.picture()).toScreen(*pixel, s_.capture.displayBounds());
    return s_.capture.pointer().value_or(QPointF());
}

QString ComputerUse::picCoords(QPointF screen) const
{
    return PictureMapping(task_.picture()).coordinates(screen);
}

void ComputerUse::begin(const QString& verb, const QString& object)
{
    task_.report(StepBegan { verb, object });
}

QCoro::Task<> ComputerUse::settle(int ms)
{
    co_await task_.stopSignal().pause(s_.clock, ms);
}

QCoro::Task<StepResult> ComputerUse::perform(MouseMove move)
{
    const QPointF p = screenPoint(move.to);
    begin(QStringLiteral("Moving"), QStringLiteral("the pointer"));
    s_.poster.movePointer(p, move.modifiers);
    co_await settle(120);
    co_return StepResult { QStringLiteral("mouse_move ") + picCoords(p), kDone, QStringLiteral("Moved the pointer"),
        false, {} };
}

// Press and release are separate steps, so a drag is a press, a move and a release. The result has
// no line of its own, which makes TurnLoop report the action text instead.
QCoro::Task<StepResult> ComputerUse::perform(MouseButton button)
{
    const QPointF p = screenPoint(button.at);
    begin(button.down ? QStringLiteral("Pressing") : QStringLiteral("Releasing"), QStringLiteral("the mouse"));
    if (button.down)
        s_.poster.pressButton(platform::MouseButton::left, p, 1, 0);
    else
        s_.poster.releaseButton(platform::MouseButton::left, p, 1, 0);
    co_await settle(120);
    co_return StepResult { button.down ? QStringLiteral("left_mouse_down") : QStringLiteral("left_mouse_up"), kDone, {},
        false, {} };
}

QCoro::Task<StepResult> ComputerUse::perform(Scroll scroll)
{
    const QPointF p = screenPoint(scroll.at);
    begin(QStringLiteral("Scrolling"), scroll.direction);
    task_.report(Scrolled { scroll.direction });
    co_await s_.input.scroll(p, scroll.direction, scroll.amount);
    co_await settle(400);
    co_return StepResult { QStringLiteral("scroll %1 %2").arg(scroll.direction).arg(scroll.amount), kDone,
        QStringLiteral("Scrolled ") + scroll.direction, false, {} };
}

QCoro::Task<StepResult> ComputerUse::perform(Wait wait)
{
    begin(QStringLiteral("Waiting"), QString());
    // The fraction of a millisecond is dropped: 1.5 s waits 1500 ms, and 0.0005 s waits 0.
    co_await settle(int(std::trunc(wait.seconds * 1000)));
    co_return StepResult { QStringLiteral("wait ") + realText(wait.seconds), kDone, {}, false, {} };
}

// Takes no picture itself: TurnLoop captures the screen at the start of each turn, and that is the
// picture the result text promises.
QCoro::Task<StepResult> ComputerUse::perform(Screenshot)
{
    begin(QStringLiteral("Looking"), QStringLiteral("at the screen"));
    co_return StepResult { QStringLiteral("screenshot"), QStringLiteral("the next picture shows the screen now"), {},
        false, {} };
}

QCoro::Task<StepResult> ComputerUse::perform(CursorPosition)
{
    const QString where = picCoords(screenPoint(std::nullopt));
    co_return StepResult { QStringLiteral("cursor_position"), QStringLiteral("the pointer is at ") + where, {}, false,
        {} };
}

QCoro::Task<StepResult> ComputerUse::perform(Zoom zoom)
{
    // A copy of its own, so the shot the region refers to stays the same while the capture below
    // is awaited.
    const std::optional<platform::Shot> shot = task_.picture();
    if (!shot)
        co_return StepResult::failure(QStringLiteral("zoom"), QStringLiteral("needs a region [x0,y0,x1,y1]"));
    begin(QStringLiteral("Looking closer"), QString());
    const std::array<double, 4>& region = zoom.region;
    // The region is two corners, not a corner and a size: [100, 50, 300, 200] is 200 wide and 150
    // high.
    const QRectF corners(QPointF(region[0], region[1]), QPointF(region[2], region[3]));
    const std::optional<QString> image = co_await s_.capture.zoom(corners, *shot, task_.excludedWindows());
    if (!image)
        co_return StepResult::failure(QStringLiteral("zoom"), QStringLiteral("could not take the closer picture"));
    QJsonArray whole;
    QStringList listed;
    for (const double value : region) {
        // Only the reported region is made whole; the capture above used the values as they came.
        whole.append(wholeNumber(value));
        listed.append(QString::number(wholeNumber(value)));
    }
    // TurnLoop strips only pairs like "[100,200]" when it looks for repeats, so zooms into
    // different regions stay different steps.
    StepResult result { QStringLiteral("zoom [") + listed.join(QStringLiteral(", ")) + QLatin1Char(']'),
        QStringLiteral("the closer picture comes with the next turn"), {}, false, {} };
    result.zoom = QJsonObject { { QStringLiteral("region"), whole }, { QStringLiteral("image"), *image } };
    co_return result;
}

} // namespace agent
