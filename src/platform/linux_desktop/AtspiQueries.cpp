#include "platform/linux_desktop/AtspiQueries.h"

#include "platform/linux_desktop/AtspiNode.h"
#include "platform/linux_desktop/AtspiTree.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QTimer>

namespace platform::linux_desktop {

namespace {

// The element and its parent and grandparent.
constexpr int kElementsDescribed = 3;

const QString kWebDocument = QStringLiteral("document web");
constexpr int kPageAnswerPauseMs = 25;
constexpr int kPageAnswerWaitMs = 250;

} // namespace

QList<AccessibleNode> elementsOfProcessAt(quint32 pid, QPoint at, QRect window, AtspiBudget& budget)
{
    for (const AtspiRef<AtspiAccessible>& application : applicationsOf(pid, budget)) {
        AtspiRef<AtspiAccessible> element = deepestAt(application.get(), at, window, budget);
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

std::optional<AccessibleNode> focusedOfProcess(quint32 pid, QRect window, AtspiBudget& budget)
{
    for (const AtspiRef<AtspiAccessible>& application : applicationsOf(pid, budget)) {
        if (const AtspiRef<AtspiAccessible> focused = focusedIn(application.get(), window, budget)) {
            AccessibleNode node = describeElement(focused.get(), budget);
            if (budget.spent())
                return std::nullopt;
            return node;
        }
    }
    return std::nullopt;
}

QCoro::Task<QList<AccessibleNode>> askedUntilThePageAnswers(std::function<QCoro::Task<QList<AccessibleNode>>()> ask)
{
    QList<AccessibleNode> nodes = co_await ask();
    const QDeadlineTimer waited(kPageAnswerWaitMs);
    while (!nodes.isEmpty() && nodes.first().role == kWebDocument && !waited.hasExpired()) {
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(kPageAnswerPauseMs);
        co_await pause;
        nodes = co_await ask();
    }
    co_return nodes;
}

} // namespace platform::linux_desktop
