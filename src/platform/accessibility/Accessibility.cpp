/*
 * Asks an AccessibilityBackend what is on screen and reduces the answer to short texts or a yes or
 * no. labels(), frontWindow() and focusedIsSecure() each await one backend query and keep nothing
 * between calls; an empty answer turns into an empty list, an empty string or false. risky() needs
 * no backend: it supplies a pattern to match against text.
 */
#include "platform/accessibility/Accessibility.h"

#include "core/Text.h"

namespace platform {

namespace {

constexpr int kLongestLabel = 80;
constexpr int kLongestValue = 40;
constexpr int kElementsVisited = 3;
constexpr int kLongestWindowTitle = 80;

// Text over the limit is left out whole, not cut, since part of a long text makes a poor label.
// The limit itself still passes: 80 is kept, 81 is not. Absent and empty texts are dropped, so no
// entry of the list is empty.
void addWithin(QStringList& labels, const std::optional<QString>& text, int longest)
{
    if (text && !text->isEmpty() && core::text::length(*text) <= longest)
        labels.append(*text);
}

bool holdsTyping(const AccessibleNode& node)
{
    return node.role == QStringLiteral("AXTextArea") || node.role == QStringLiteral("AXTextField");
}

} // namespace

Accessibility::Accessibility(AccessibilityBackend& backend)
    : backend_(backend)
{
}

QCoro::Task<QStringList> Accessibility::labels(QPointF at)
{
    const QList<AccessibleNode> nodes = co_await backend_.elementsAt(at);
    QStringList labels;
    // qMin covers a shorter chain: a lone element without a parent gives one pass, an empty list
    // none.
    for (qsizetype i = 0; i < qMin<qsizetype>(nodes.size(), kElementsVisited); ++i) {
        const AccessibleNode& node = nodes[i];
        addWithin(labels, node.title, kLongestLabel);
        addWithin(labels, node.description, kLongestLabel);
        // What someone typed into a field is no label; a parent's value says
        // nothing about what is under the point.
        if (i == 0 && !holdsTyping(node))
            addWithin(labels, node.value, kLongestValue);
    }
    co_return labels;
}

QCoro::Task<QString> Accessibility::frontWindow()
{
    const std::optional<FrontApplication> front = co_await backend_.frontApplication();
    if (!front)
        co_return QString();
    // A long title is cut to its first characters here, unlike a label, which would be dropped.
    if (front->focusedWindowTitle && !front->focusedWindowTitle->isEmpty())
        co_return front->name + QStringLiteral(": ")
            + core::text::firstChars(*front->focusedWindowTitle, kLongestWindowTitle);
    co_return front->name;
}

QCoro::Task<bool> Accessibility::focusedIsSecure()
{
    const std::optional<AccessibleNode> focused = co_await backend_.focusedElement();
    const QString secure = QStringLiteral("AXSecureTextField");
    // The name may arrive as role or as subrole, so both are compared; no focused element gives
    // false.
    co_return focused && (focused->subrole == secure || focused->role == secure);
}

const QRegularExpression& Accessibility::risky()
{
    // Unicode word boundaries: a label in another language that merely starts
    // with one of these words ("Postérieur") is no match.
    static const QRegularExpression pattern(
        QStringLiteral("\\b(send|pay|buy|purchase|place order|checkout|check out|delete|transfer|donate|publish|post)"
                       "(s|ed)?\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace platform
