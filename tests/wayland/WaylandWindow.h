/*
 * Runs a Python GTK script as a child process and turns each line of its standard output into a
 * JSON event. The constructor blocks until the "ready" event or 10 s, so check ready() before
 * using area(), whose rectangles come from that event. Events are read from the process only
 * inside waitFor(), so lastText() knows just what earlier waits collected.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QtTest>

#include <functional>
#include <optional>

// The full-screen GTK window (gtk_wayland_window.py) on the test's compositor,
// keeping every event it reports.
class WaylandWindow {
public:
    WaylandWindow()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(VANTORO_WAYLAND_WINDOW) });
        ready_ = waitFor([](const QJsonObject& e) { return e.value("event") == "ready"; }, 10000).has_value();
    }
    ~WaylandWindow()
    {
        process_.kill();
        process_.waitForFinished(3000);
    }

    bool ready() const { return ready_; }
    // The window goes away at once, as when its application crashes.
    void kill()
    {
        process_.kill();
        process_.waitForFinished(3000);
    }
    qint64 pid() const { return process_.processId(); }
    // Where a widget ("field", "send") is on the screen.
    QRect area(const QString& widget) const
    {
        const QJsonObject a = widgets_.value(widget).toObject();
        return QRect(a.value("x").toInt(), a.value("y").toInt(), a.value("w").toInt(), a.value("h").toInt());
    }
    // Also matches events that arrived before the call, since the whole history is searched from
    // the oldest. A repeated action therefore needs a predicate that its earlier events do not
    // meet.
    std::optional<QJsonObject> waitFor(const std::function<bool(const QJsonObject&)>& matches, int timeoutMs)
    {
        std::optional<QJsonObject> found;
        const bool seen = QTest::qWaitFor(
            [&] {
                // Takes complete lines only, so a half-written JSON object stays buffered until
                // the next poll. A line that is not a JSON object is kept as an empty one.
                while (process_.canReadLine()) {
                    const QJsonObject event = QJsonDocument::fromJson(process_.readLine()).object();
                    if (event.value("event") == "ready")
                        widgets_ = event.value("widgets").toObject();
                    events_.append(event);
                }
                for (const QJsonObject& event : std::as_const(events_)) {
                    if (matches(event)) {
                        found = event;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return seen ? found : std::nullopt;
    }

    // The last value a text field reported, for a failure's message.
    QString lastText() const
    {
        // Newest first, so the first "text" event met is the latest value.
        for (auto it = events_.crbegin(); it != events_.crend(); ++it) {
            if (it->value("event") == "text")
                return it->value("value").toString();
        }
        return QStringLiteral("(none)");
    }

private:
    QProcess process_;
    QList<QJsonObject> events_;
    QJsonObject widgets_;
    bool ready_ = false;
};
