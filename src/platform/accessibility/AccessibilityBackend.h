#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace platform {

// What the accessibility interface says about one element. A backend maps its
// own roles onto the names the rules compare: "AXTextField", "AXTextArea" and
// "AXSecureTextField" (and gives other roles as it likes). An attribute that is
// missing, unreadable or not text is absent.
struct AccessibleNode {
    QString role;
    QString subrole;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> value;
};

struct FrontApplication {
    QString name;
    // Absent when the application has no focused window or it has no title.
    std::optional<QString> focusedWindowTitle;
};

// The operating system's accessibility interface, read only. Any query can
// fail (no permission, a hung or vanished application); a failure answers
// with nothing.
class AccessibilityBackend {
public:
    virtual ~AccessibilityBackend() = default;

    // The element under a global screen point, then its parent and its
    // grandparent while they exist; empty when there is no element.
    virtual QCoro::Task<QList<AccessibleNode>> elementsAt(QPointF at) = 0;
    // The element with the keyboard focus.
    virtual QCoro::Task<std::optional<AccessibleNode>> focusedElement() = 0;
    // The application in front.
    virtual QCoro::Task<std::optional<FrontApplication>> frontApplication() = 0;
};

} // namespace platform
