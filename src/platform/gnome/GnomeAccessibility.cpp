/*
 * Answers which control lies under a point, which one has the focus and which application is in
 * front. ShellWindows gives the window list that picks the window, and the AT-SPI queries then
 * look inside that window's process. Every answer waits for a window list of its own, so nothing
 * is remembered between calls.
 */
#include "platform/gnome/GnomeAccessibility.h"

#include "platform/linux_desktop/AtspiQueries.h"

#include <QCoreApplication>

namespace platform::gnome {

namespace {

// A window of another process whose controls we may ask about.
bool readable(const ShellWindow& window)
{
    // AT-SPI is asked by process, so a pid of 0 leaves nobody to ask, and our own process is left
    // out.
    return window.pid != 0 && window.pid != quint32(QCoreApplication::applicationPid())
        && linux_desktop::atspiConnected();
}

std::optional<ShellWindow> focusedIn(const std::optional<QList<ShellWindow>>& windows)
{
    if (!windows)
        return std::nullopt;
    for (const ShellWindow& window : *windows) {
        if (window.focused)
            return window;
    }
    return std::nullopt;
}

// The window's frame in the client's own coordinates, which start at its buffer.
QRect ownFrame(const ShellWindow& window)
{
    // A frame at 100,100 in a buffer at 90,90 becomes a frame at 10,10.
    return window.frame.translated(-window.buffer.topLeft());
}

} // namespace

GnomeAccessibility::GnomeAccessibility(ShellWindows& shell, int timeLimitMs)
    : shell_(shell)
    , timeLimitMs_(timeLimitMs)
{
}

QCoro::Task<QList<AccessibleNode>> GnomeAccessibility::elementsAt(QPointF at)
{
    return linux_desktop::askedUntilThePageAnswers([this, at] { return readElementsAt(at); });
}

QCoro::Task<QList<AccessibleNode>> GnomeAccessibility::readElementsAt(QPointF at)
{
    const std::optional<QList<ShellWindow>> windows = co_await shell_.windows();
    if (!windows)
        co_return QList<AccessibleNode>();
    const QPoint point = at.toPoint();
    for (const ShellWindow& window : *windows) {
        if (!window.frame.contains(point))
            continue;
        // The first listed window that holds the point decides. If it cannot be read the answer is
        // empty, not an element of a later window under the same point.
        if (!readable(window))
            co_return QList<AccessibleNode>();
        linux_desktop::AtspiBudget budget(timeLimitMs_);
        // With the buffer at 90,90, the screen point 150,130 is asked for as 60,40.
        co_return linux_desktop::elementsOfProcessAt(
            window.pid, point - window.buffer.topLeft(), ownFrame(window), budget);
    }
    co_return QList<AccessibleNode>();
}

QCoro::Task<std::optional<AccessibleNode>> GnomeAccessibility::focusedElement()
{
    const std::optional<QList<ShellWindow>> windows = co_await shell_.windows();
    const std::optional<ShellWindow> window = focusedIn(windows);
    if (!window || !readable(*window))
        co_return std::nullopt;
    linux_desktop::AtspiBudget budget(timeLimitMs_);
    co_return linux_desktop::focusedOfProcess(window->pid, ownFrame(*window), budget);
}

QCoro::Task<std::optional<FrontApplication>> GnomeAccessibility::frontApplication()
{
    const std::optional<QList<ShellWindow>> windows = co_await shell_.windows();
    const std::optional<ShellWindow> window = focusedIn(windows);
    // No readable() here: the name and title come from the window list alone, so our own window
    // may be the front one.
    if (!window)
        co_return std::nullopt;
    FrontApplication front;
    front.name = window->application.isEmpty() ? window->title : window->application;
    if (!window->title.isEmpty())
        front.focusedWindowTitle = window->title;
    co_return front;
}

} // namespace platform::gnome
