#include "Pad.h"

#include "EventLog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

// X numbers its buttons left 1, middle 2, right 3.
int xButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 0;
    }
}

QJsonObject pointerEvent(const char* name, const QMouseEvent* event)
{
    const QPoint at = event->globalPosition().toPoint();
    return { { "event", QLatin1String(name) }, { "x", at.x() }, { "y", at.y() } };
}

} // namespace

Pad::Pad(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pad"));
    setMinimumSize(300, 200);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void Pad::mousePressEvent(QMouseEvent* event)
{
    press(event, false);
}

void Pad::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event, true);
}

// Qt has no triple click: a third press soon after a double click, near the
// first press, counts as one here.
bool Pad::continuesDoubleClick(const QMouseEvent* event) const
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPoint moved = event->globalPosition().toPoint() - firstAt_;
    return clicks_ == 2 && event->button() == firstButton_ && firstPress_.isValid()
        && firstPress_.elapsed() <= hints->mouseDoubleClickInterval()
        && moved.manhattanLength() <= hints->mouseDoubleClickDistance();
}

void Pad::press(QMouseEvent* event, bool doubleClick)
{
    if (continuesDoubleClick(event))
        clicks_ = 3;
    else if (doubleClick)
        clicks_ = 2;
    else {
        clicks_ = 1;
        firstPress_.start();
        firstAt_ = event->globalPosition().toPoint();
        firstButton_ = event->button();
    }
    QJsonObject line = pointerEvent("press", event);
    line.insert("button", xButton(event->button()));
    line.insert("clicks", clicks_);
    logEvent(line);
}

void Pad::mouseReleaseEvent(QMouseEvent* event)
{
    QJsonObject line = pointerEvent("release", event);
    line.insert("button", xButton(event->button()));
    line.insert("clicks", clicks_);
    logEvent(line);
}

void Pad::mouseMoveEvent(QMouseEvent* event)
{
    // Without mouse tracking Qt reports moves only while a button is held.
    QJsonObject line = pointerEvent("move", event);
    line.insert("buttons", int(event->buttons().toInt()));
    logEvent(line);
}

void Pad::wheelEvent(QWheelEvent* event)
{
    // One notch is 120; positive y turns away from the person.
    const QPoint turned = event->angleDelta();
    logEvent({ { "event", "wheel" }, { "dx", turned.x() / 120.0 }, { "dy", turned.y() / 120.0 } });
}
