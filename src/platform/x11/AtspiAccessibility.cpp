#include "platform/x11/AtspiAccessibility.h"
#include "platform/x11/WindowApplication.h"

#include "platform/linux_desktop/AtspiQueries.h"
#include "platform/linux_desktop/DesktopEntries.h"
#include "platform/x11/ScreenLayout.h"
#include "platform/x11/TopLevelWindows.h"

#include <QCoreApplication>

namespace platform::x11 {

using linux_desktop::AtspiBudget;

namespace {

// A window we may ask AT-SPI about.
std::optional<ClientWindow> readable(std::optional<ClientWindow> window)
{
    if (!window || !window->pid || *window->pid == quint32(QCoreApplication::applicationPid())
        || !linux_desktop::atspiConnected())
        return std::nullopt;
    return window;
}

} // namespace

AtspiAccessibility::AtspiAccessibility(
    XcbConnection& x, const linux_desktop::InstalledEntries& installed, int timeLimitMs)
    : x_(x)
    , installed_(installed)
    , timeLimitMs_(timeLimitMs)
{
}

QCoro::Task<QList<AccessibleNode>> AtspiAccessibility::elementsAt(QPointF at)
{
    return linux_desktop::askedUntilThePageAnswers(
        [this, at]() -> QCoro::Task<QList<AccessibleNode>> { co_return readElementsAt(at); });
}

QCoro::Task<std::optional<AccessibleNode>> AtspiAccessibility::focusedElement()
{
    co_return readFocusedElement();
}

QCoro::Task<std::optional<FrontApplication>> AtspiAccessibility::frontApplication()
{
    co_return readFrontApplication();
}

QList<AccessibleNode> AtspiAccessibility::readElementsAt(QPointF at)
{
    if (x_.broken())
        return {};
    const QPoint root = ScreenLayout::read(x_).toRoot(at);
    const std::optional<ClientWindow> window = readable(clientAt(x_, root));
    if (!window)
        return {};
    AtspiBudget budget(timeLimitMs_);
    return linux_desktop::elementsOfProcessAt(*window->pid, root, window->area, budget);
}

std::optional<AccessibleNode> AtspiAccessibility::readFocusedElement()
{
    if (x_.broken())
        return std::nullopt;
    const std::optional<ClientWindow> window = readable(frontClient(x_));
    if (!window)
        return std::nullopt;
    AtspiBudget budget(timeLimitMs_);
    return linux_desktop::focusedOfProcess(*window->pid, window->area, budget);
}

std::optional<FrontApplication> AtspiAccessibility::readFrontApplication()
{
    if (x_.broken())
        return std::nullopt;
    const std::optional<ClientWindow> window = frontClient(x_);
    if (!window)
        return std::nullopt;
    const std::optional<WindowApplication> application = applicationOf(x_, window->window, installed_.entries());
    if (!application)
        return std::nullopt;
    FrontApplication front;
    front.name = application->name;
    const QString title = windowTitle(x_, window->window);
    if (!title.isEmpty())
        front.focusedWindowTitle = title;
    return front;
}

} // namespace platform::x11
