#pragma once

#include "TestWindows.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QtTest>

// The primary monitor of `onTwoMonitors`, right of the other: global points
// start at root x 1920.
inline const QRect kPrimary(1920, 0, 1920, 1080);
inline const QRect kLeftMonitor(0, 0, 1920, 1080);

// Runs `Test` as an X application on a server of its own with two monitors
// side by side under openbox, the primary on the right.
template <typename Test> int onTwoMonitors(int argc, char** argv)
{
    XvfbServer server(QSize(3840, 1080));
    if (!server.running())
        return 1;
    if (server.run(QStringLiteral("xrandr"),
            { QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("1920/508x1080/286+0+0"),
                QStringLiteral("none") })
            != 0
        || server.run(QStringLiteral("xrandr"),
               { QStringLiteral("--setmonitor"), QStringLiteral("*main"), QStringLiteral("1920/508x1080/286+1920+0"),
                   QStringLiteral("none") })
            != 0)
        return 1;
    if (!server.startClient(QStringLiteral("openbox"), {}))
        return 1;
    // A window that maps while openbox starts is managed but never focused.
    if (!TestWindows().waitForWindowManager())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
