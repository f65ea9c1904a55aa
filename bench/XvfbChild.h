#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace bench {

// The desktop a child benchmark runs on: a new Xvfb, with openbox and
// xcompmgr as asked.
struct XvfbDesk {
    bool windowManager = false;
    bool compositor = false;
};

// Runs this program as `mode` (a child that prints `name value` lines) with
// Qt on `desk`, through `wrapper` when given (a script that then runs it);
// the child finds its display in DISPLAY, or in VANTORO_BENCH_DISPLAY where
// the wrapper clears DISPLAY, and the processes of the X server and of the
// compositing manager (0 without one) in VANTORO_BENCH_XSERVER_PID and
// VANTORO_BENCH_COMPOSITOR_PID. Its figures; nothing when any of it failed.
std::optional<QMap<QString, double>> figuresOnXvfb(
    const QString& mode, XvfbDesk desk, int timeoutMs, const QString& wrapper = QString());

} // namespace bench
