#pragma once

#include "platform/accessibility/AccessibilityBackend.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

// What the screen's controls say, for three decisions: what a click is about
// to press, which window is in front, and whether the focus is a password
// field. Every answer is "nothing" when the backend finds nothing.
class Accessibility {
public:
    explicit Accessibility(AccessibilityBackend& backend);

    // The titles and descriptions of the element under the point and of up to
    // two ancestors, with the element's own value in between; the first entry
    // names the element best.
    QCoro::Task<QStringList> labels(QPointF at);
    // "Application: window title", the application alone, or "" with nothing in front.
    QCoro::Task<QString> frontWindow();
    QCoro::Task<bool> focusedIsSecure();

    // Words on a control that sends, pays or deletes something.
    static const QRegularExpression& risky();

private:
    AccessibilityBackend& backend_;
};

} // namespace platform
