/*
 * Builds the test window, logs its text changes and button clicks, and reports once when it is
 * ready to be driven. Readiness needs a first paint and an active window; a timer started by that
 * paint stands in when activation does not come. Both ways end in announce(), which sends the
 * widgets' root areas for tests to aim at.
 */
#include "TestWindow.h"

#include "EventLog.h"
#include "Pad.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* textField(const QString& objectName, const QString& accessibleName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    // The name is captured by value because the lambda outlives this call. Each event carries the
    // whole text, not just the change.
    QObject::connect(field, &QLineEdit::textChanged, field, [objectName](const QString& value) {
        logEvent({ { "event", "text" }, { "field", objectName }, { "value", value } });
    });
    return field;
}

QJsonObject rootArea(const QWidget* widget)
{
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return { { "x", topLeft.x() }, { "y", topLeft.y() }, { "w", widget->width() }, { "h", widget->height() } };
}

} // namespace

TestWindow::TestWindow(const QString& focus, const QString& sendOpens)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textField(QStringLiteral("field"), QStringLiteral("Message"), this));
    QLineEdit* password = textField(QStringLiteral("password"), QStringLiteral("Password"), this);
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("checkout"));
    group->setAccessibleDescription(QStringLiteral("Checkout"));
    auto* groupLayout = new QVBoxLayout(group);
    auto* send = new QPushButton(QStringLiteral("Send Message"), group);
    send->setObjectName(QStringLiteral("send"));
    connect(send, &QPushButton::clicked, this, [this, send, sendOpens] {
        // Logged before the early return, so a click is reported whether or not a second window
        // opens.
        logEvent({ { "event", "clicked" }, { "button", send->text() } });
        if (sendOpens.isEmpty())
            return;
        // Qt::Window makes this child a top-level window; the parent still owns it if it is never
        // closed.
        auto* opened = new QWidget(this, Qt::Window);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        opened->setWindowTitle(sendOpens);
        opened->setGeometry(geometry().translated(60, 60));
        opened->show();
        opened->activateWindow();
    });
    groupLayout->addWidget(send);
    layout->addWidget(group);
    layout->addWidget(new Pad(this), 1);

    // Runs after the widgets are added, since findChild() can only find existing children. An
    // unknown name sets no focus.
    if (auto* first = findChild<QWidget*>(focus))
        first->setFocus();

    activationWait_.setSingleShot(true);
    activationWait_.setInterval(2000);
    connect(&activationWait_, &QTimer::timeout, this, &TestWindow::announce);
}

void TestWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        // Started at the first paint, so the two seconds do not include time before the window was
        // shown.
        activationWait_.start();
        announceWhenReady();
    }
}

void TestWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        announceWhenReady();
}

void TestWindow::announceWhenReady()
{
    // Paint and activation can come in either order, so both handlers call this and the later one
    // announces.
    if (painted_ && isActiveWindow())
        announce();
}

void TestWindow::announce()
{
    if (announced_)
        return;
    announced_ = true;
    activationWait_.stop();
    QJsonObject widgets;
    // These must match the object names set on the widgets, because rootArea() uses the pointer
    // unchecked.
    for (const char* name : { "field", "password", "checkout", "send", "pad" })
        widgets.insert(QLatin1String(name), rootArea(findChild<QWidget*>(QLatin1String(name))));
    logEvent({ { "event", "ready" }, { "window", qint64(winId()) }, { "widgets", widgets } });
}
