#pragma once

#include "platform/accessibility/AccessibilityBackend.h"

namespace platform::fake {

// Answers with the scripted nodes and records the points it was asked about.
class FakeAccessibility final : public AccessibilityBackend {
public:
    QCoro::Task<QList<AccessibleNode>> elementsAt(QPointF at) override;
    QCoro::Task<std::optional<AccessibleNode>> focusedElement() override;
    QCoro::Task<std::optional<FrontApplication>> frontApplication() override;

    // The element under any point, then its ancestors.
    QList<AccessibleNode> underPoint;
    std::optional<AccessibleNode> focused;
    std::optional<FrontApplication> front;
    // Each answer about the front application moves on to the next of these.
    QList<std::optional<FrontApplication>> laterFronts;
    QList<QPointF> askedAt;
};

} // namespace platform::fake
