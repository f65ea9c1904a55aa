#pragma once

#include <xcb/xcb.h>

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>

#include <functional>
#include <optional>

// The test window program (vantoro-test-window) on the test's display: started
// with the given options, ready once it has said so, and stopped with the test.
// Everything it reports is kept in arrival order.
class TestApp {
public:
    explicit TestApp(const QStringList& arguments = {}, const QProcessEnvironment& environment = defaultEnvironment());
    // Another program that speaks the same protocol (at least "ready").
    TestApp(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // This process's environment with Qt on X11 and its accessibility bridge on.
    static QProcessEnvironment defaultEnvironment();

    // The window said "ready" within 10 s.
    bool ready() const { return window_ != XCB_WINDOW_NONE; }
    xcb_window_t window() const { return window_; }
    qint64 pid() const { return process_.processId(); }
    // Where a widget ("field", "password", "checkout", "send", "pad") is on the root window.
    QRect area(const QString& widget) const;

    // Everything reported so far.
    const QList<QJsonObject>& events();
    // The first event so far or within the time that matches.
    std::optional<QJsonObject> waitFor(const std::function<bool(const QJsonObject&)>& matches, int timeoutMs);

    // Stops the process as a hung application would be, and lets it go on.
    void suspend();
    void resume();

private:
    void readAvailable();

    QProcess process_;
    QByteArray partial_;
    QList<QJsonObject> events_;
    QJsonObject widgets_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    bool suspended_ = false;
};
