/*
 * Answers queries about the accessibility tree from fields that a test fills in beforehand.
 */
#include "platform/fake/FakeAccessibility.h"

namespace platform::fake {

QCoro::Task<QList<AccessibleNode>> FakeAccessibility::elementsAt(QPointF at)
{
    askedAt.append(at);
    const QList<AccessibleNode> nodes = underPoint;
    co_return nodes;
}

QCoro::Task<std::optional<AccessibleNode>> FakeAccessibility::focusedElement()
{
    const std::optional<AccessibleNode> node = focused;
    co_return node;
}

QCoro::Task<std::optional<FrontApplication>> FakeAccessibility::frontApplication()
{
    // Copied before the queue moves on, so the first call gives the initial front; once
    // laterFronts runs out, the last one repeats.
    const std::optional<FrontApplication> application = front;
    if (!laterFronts.isEmpty())
        front = laterFronts.takeFirst();
    co_return application;
}

} // namespace platform::fake
