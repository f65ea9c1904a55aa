#include "agent/ComputerUse.h"

#include "agent/Agent.h"
#include "core/Json.h"
#include "core/Text.h"
#include "ui/glow/GlowController.h"
#include "ui/island/IslandModel.h"

#include <QJsonArray>

#include <cmath>

namespace agent {

namespace {

constexpr int kPollsAtMost = 12;
constexpr int kFirstLookMs = 250;
constexpr int kPollMs = 180;
constexpr double kLongestWaitS = 30;

const QString kDone = QStringLiteral("done");

// A JSON number as an int, whatever its size.
int wholeNumber(double value)
{
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// How a real number reads in an action text: "2.0", "1.5".
QString realText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

ComputerUse::ComputerUse(Agent& agent, ComputerUseServices services)
    : agent_(agent)
    , s_(services)
    , settler_(
          services.clock, services.capture, services.accessibility, [&agent] { return agent.windowIDs(); },
          [&agent] { return agent.stopFlag(); })
{
}

QCoro::Task<StepResult> ComputerUse::run(QString name, QJsonObject input)
{
    static const QStringList clicks { QStringLiteral("left_click"), QStringLiteral("double_click"),
        QStringLiteral("triple_click"), QStringLiteral("right_click"), QStringLiteral("middle_click") };
    if (clicks.contains(name))
        co_return co_await click(name, input);
    if (name == QLatin1String("mouse_move"))
        co_return co_await mouseMove(input);
    if (name == QLatin1String("left_mouse_down") || name == QLatin1String("left_mouse_up"))
        co_return co_await mouseButton(name, input);
    if (name == QLatin1String("left_click_drag"))
        co_return co_await drag(input);
    if (name == QLatin1String("scroll"))
        co_return co_await scroll(input);
    if (name == QLatin1String("type"))
        co_return co_await type(input);
    if (name == QLatin1String("key") || name == QLatin1String("hold_key"))
        co_return co_await key(name, input);
    if (name == QLatin1String("wait"))
        co_return co_await wait(input);
    if (name == QLatin1String("screenshot")) {
        begin(QStringLiteral("Looking"), QStringLiteral("at the screen"));
        co_return StepResult { name, QStringLiteral("the next picture shows the screen now"), {}, false, {} };
    }
    if (name == QLatin1String("cursor_position")) {
        const QString where = picCoords(pointerOr(std::nullopt));
        co_return StepResult { name, QStringLiteral("the pointer is at ") + where, {}, false, {} };
    }
    if (name == QLatin1String("zoom"))
        co_return co_await zoom(input);
    co_return StepResult::failure(name, QStringLiteral("I can't do that action"));
}

std::optional<QPointF> ComputerUse::point(const QJsonObject& input, const QString& key) const
{
    const QJsonArray pair = input.value(key).toArray();
    if (pair.size() < 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return std::nullopt;
    const std::optional<platform::Shot>& shot = agent_.shot();
    const double scale = shot ? shot->scale : 1.0;
    const QPointF origin = shot ? shot->origin : QPointF();
    QPointF p(pair.at(0).toDouble() * scale + origin.x(), pair.at(1).toDouble() * scale + origin.y());
    if (const std::optional<QRectF> display = s_.capture.displayBounds()) {
        p.setX(std::clamp(p.x(), display->left(), std::max(display->left(), display->right() - 1)));
        p.setY(std::clamp(p.y(), display->top(), std::max(display->top(), display->bottom() - 1)));
    }
    return p;
}

QString ComputerUse::picCoords(QPointF screen) const
{
    const std::optional<platform::Shot>& shot = agent_.shot();
    const double scale = shot ? shot->scale : 1.0;
    const QPointF origin = shot ? shot->origin : QPointF();
    const double x = std::trunc((screen.x() - origin.x()) / scale);
    const double y = std::trunc((screen.y() - origin.y()) / scale);
    return QStringLiteral("[%1,%2]").arg(wholeNumber(x)).arg(wholeNumber(y));
}

QPointF ComputerUse::pointerOr(const std::optional<QPointF>& point) const
{
    if (point)
        return *point;
    return s_.capture.pointer().value_or(QPointF());
}

void ComputerUse::begin(const QString& verb, const QString& object)
{
    agent_.status(QStringLiteral("acting"), verb, object);
    s_.glow.setMode(ui::GlowMode::calm);
    s_.island.beginStep(stepLine(verb + QLatin1Char(' ') + object));
}

QString ComputerUse::stepLine(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return core::text::shorten(text.mid(from, to - from), 44);
}

platform::ModifierFlags ComputerUse::modifierFlags(const QJsonObject& input)
{
    platform::ModifierFlags flags = 0;
    const QStringList pieces
        = core::json::text(input, QStringLiteral("text")).split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces)
        flags |= platform::Input::modifier(piece).value_or(0);
    return flags;
}

QCoro::Task<> ComputerUse::settle(int ms)
{
    co_await s_.clock.sleep(ms);
}

QCoro::Task<StepResult> ComputerUse::mouseMove(QJsonObject input)
{
    const std::optional<QPointF> p = point(input, QStringLiteral("coordinate"));
    if (!p)
        co_return StepResult::failure(QStringLiteral("mouse_move"), QStringLiteral("no coordinate"));
    begin(QStringLiteral("Moving"), QStringLiteral("the pointer"));
    s_.poster.movePointer(*p, modifierFlags(input));
    co_await settle(120);
    co_return StepResult { QStringLiteral("mouse_move ") + picCoords(*p), kDone, QStringLiteral("Moved the pointer"),
        false, {} };
}

QCoro::Task<StepResult> ComputerUse::mouseButton(QString name, QJsonObject input)
{
    const QPointF p = pointerOr(point(input, QStringLiteral("coordinate")));
    const bool down = name == QLatin1String("left_mouse_down");
    begin(down ? QStringLiteral("Pressing") : QStringLiteral("Releasing"), QStringLiteral("the mouse"));
    if (down)
        s_.poster.pressButton(platform::MouseButton::left, p, 1, 0);
    else
        s_.poster.releaseButton(platform::MouseButton::left, p, 1, 0);
    co_await settle(120);
    co_return StepResult { name, kDone, {}, false, {} };
}

QCoro::Task<StepResult> ComputerUse::scroll(QJsonObject input)
{
    const QPointF p = pointerOr(point(input, QStringLiteral("coordinate")));
    const QString direction
        = core::json::text(input, QStringLiteral("scroll_direction"), QStringLiteral("down")).toLower();
    const int amount = core::json::integer(input, QStringLiteral("scroll_amount")).value_or(3);
    begin(QStringLiteral("Scrolling"), direction);
    s_.island.scrolled(direction);
    co_await s_.input.scroll(p, direction, amount);
    co_await settle(400);
    co_return StepResult { QStringLiteral("scroll %1 %2").arg(direction).arg(amount), kDone,
        QStringLiteral("Scrolled ") + direction, false, {} };
}

QCoro::Task<StepResult> ComputerUse::wait(QJsonObject input)
{
    const double seconds
        = std::clamp(core::json::number(input, QStringLiteral("duration")).value_or(1), 0.0, kLongestWaitS);
    begin(QStringLiteral("Waiting"), QString());
    co_await settle(int(std::trunc(seconds * 1000)));
    co_return StepResult { QStringLiteral("wait ") + realText(seconds), kDone, {}, false, {} };
}

QCoro::Task<StepResult> ComputerUse::zoom(QJsonObject input)
{
    QList<double> region;
    for (const QJsonValue& value : input.value(QStringLiteral("region")).toArray()) {
        if (value.isDouble())
            region.append(value.toDouble());
    }
    const std::optional<platform::Shot> shot = agent_.shot();
    if (region.size() != 4 || !shot)
        co_return StepResult::failure(QStringLiteral("zoom"), QStringLiteral("needs a region [x0,y0,x1,y1]"));
    begin(QStringLiteral("Looking closer"), QString());
    const QRectF corners(QPointF(region[0], region[1]), QPointF(region[2], region[3]));
    const std::optional<QString> image = co_await s_.capture.zoom(corners, *shot, agent_.windowIDs());
    if (!image)
        co_return StepResult::failure(QStringLiteral("zoom"), QStringLiteral("could not take the closer picture"));
    QJsonArray whole;
    QStringList listed;
    for (const double value : region) {
        whole.append(wholeNumber(value));
        listed.append(QString::number(wholeNumber(value)));
    }
    agent_.zoomPending() = QJsonObject { { QStringLiteral("region"), whole }, { QStringLiteral("image"), *image } };
    co_return StepResult { QStringLiteral("zoom [") + listed.join(QStringLiteral(", ")) + QLatin1Char(']'),
        QStringLiteral("the closer picture comes with the next turn"), {}, false, {} };
}

} // namespace agent
