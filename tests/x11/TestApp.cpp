/*
 * Starts a helper program and turns its standard output, one JSON object a line, into a growing
 * list of events. The constructor blocks until the program reports "ready" and keeps the window id
 * and widget places from that report. Later calls to events() and waitFor() drain the pipe before
 * they look at the list, and a wait leaves what it finds in place.
 */
#include "TestApp.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

#include <csignal>

TestApp::TestApp(const QStringList& arguments, const QProcessEnvironment& environment)
    : TestApp(QStringLiteral(VANTORO_TEST_WINDOW), arguments, environment)
{
}

TestApp::TestApp(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    const std::optional<QJsonObject> ready
        = waitFor([](const QJsonObject& event) { return event.value("event") == QLatin1String("ready"); }, 10000);
    if (ready) {
        window_ = xcb_window_t(ready->value("window").toInteger());
        widgets_ = ready->value("widgets").toObject();
    }
}

TestApp::~TestApp()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // A stopped process does not act on SIGTERM until it is continued, so without this the wait
    // below would run out and end in a kill.
    resume();
    process_.terminate();
    if (!process_.waitForFinished(3000))
        process_.kill();
    process_.waitForFinished(3000);
}

QProcessEnvironment TestApp::defaultEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return environment;
}

QRect TestApp::area(const QString& widget) const
{
    const QJsonObject area = widgets_.value(widget).toObject();
    return QRect(area.value("x").toInt(), area.value("y").toInt(), area.value("w").toInt(), area.value("h").toInt());
}

const QList<QJsonObject>& TestApp::events()
{
    readAvailable();
    return events_;
}

std::optional<QJsonObject> TestApp::waitFor(const std::function<bool(const QJsonObject&)>& matches, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Tests each event once per call. A new call starts from the first event again, so it can
    // return one that arrived long ago.
    qsizetype checked = 0;
    for (;;) {
        readAvailable();
        for (; checked < events_.size(); ++checked) {
            if (matches(events_[checked]))
                return events_[checked];
        }
        // Checked after the events, so output that is already here still counts when the timeout
        // is 0 or the program has exited.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return std::nullopt;
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

void TestApp::suspend()
{
    if (!suspended_ && ::kill(pid_t(pid()), SIGSTOP) == 0)
        suspended_ = true;
}

void TestApp::resume()
{
    if (suspended_ && ::kill(pid_t(pid()), SIGCONT) == 0)
        suspended_ = false;
}

void TestApp::readAvailable()
{
    partial_ += process_.readAllStandardOutput();
    qsizetype end;
    // A read can end in the middle of a line: the unfinished rest stays in partial_ until its
    // newline comes. Lines that are not JSON objects are dropped.
    while ((end = partial_.indexOf('\n')) >= 0) {
        const QJsonDocument line = QJsonDocument::fromJson(partial_.left(end));
        partial_.remove(0, end + 1);
        if (line.isObject())
            events_.append(line.object());
    }
}
