#include "platform/x11/AtspiAccessibility.h"
#include "platform/x11/WindowApplication.h"

#include "platform/linux_desktop/DesktopEntries.h"
#include "platform/linux_desktop/AtspiNode.h"
#include "platform/linux_desktop/AtspiTree.h"
#include "platform/x11/ScreenLayout.h"
#include "platform/x11/TopLevelWindows.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QTimer>

namespace platform::x11 {

using linux_desktop::applicationsOf;
using linux_desktop::AtspiBudget;
using linux_desktop::atspiConnected;
using linux_desktop::AtspiRef;
using linux_desktop::deepestAt;
using linux_desktop::describeElement;
using linux_desktop::focusedIn;

namespace {

// The element and its parent and grandparent.
constexpr int kElementsDescribed = 3;

// Browsers answer a point in a page from their last hit test and ask the page
// for the element there meanwhile (Chromium's answer came within 25 ms): a web
// document under a point is asked again while the page may still answer.
const QString kWebDocument = QStringLiteral("document web");
constexpr int kPageAnswerPauseMs = 25;
constexpr int kPageAnswerWaitMs = 250;

// A window we may ask AT-SPI about.
std::optional<ClientWindow> readable(std::optional<ClientWindow> window)
{
    if (!window || !window->pid || *window->pid == quint32(QCoreApplication::applicationPid()) || !atspiConnected())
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
    QList<AccessibleNode> nodes = readElementsAt(at);
    const QDeadlineTimer waited(kPageAnswerWaitMs);
    while (!nodes.isEmpty() && nodes.first().role == kWebDocument && !waited.hasExpired()) {
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(kPageAnswerPauseMs);
        co_await pause;
        nodes = readElementsAt(at);
    }
    co_return nodes;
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
    for (const AtspiRef<AtspiAccessible>& application : applicationsOf(*window->pid, budget)) {
        AtspiRef<AtspiAccessible> element = deepestAt(application.get(), root, window->area, budget);
        QList<AccessibleNode> nodes;
        while (element && nodes.size() < kElementsDescribed && budget.arm()) {
            nodes.append(describeElement(element.get(), budget));
            if (!budget.arm())
                break;
            element.reset(atspi_accessible_get_parent(element.get(), nullptr));
        }
        if (budget.spent())
            return {};
        if (!nodes.isEmpty())
            return nodes;
    }
    return {};
}

std::optional<AccessibleNode> AtspiAccessibility::readFocusedElement()
{
    if (x_.broken())
        return std::nullopt;
    const std::optional<ClientWindow> window = readable(frontClient(x_));
    if (!window)
        return std::nullopt;
    AtspiBudget budget(timeLimitMs_);
    for (const AtspiRef<AtspiAccessible>& application : applicationsOf(*window->pid, budget)) {
        if (const AtspiRef<AtspiAccessible> focused = focusedIn(application.get(), window->area, budget)) {
            AccessibleNode node = describeElement(focused.get(), budget);
            if (budget.spent())
                return std::nullopt;
            return node;
        }
    }
    return std::nullopt;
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
