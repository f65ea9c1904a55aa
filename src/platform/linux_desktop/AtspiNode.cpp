#include "platform/linux_desktop/AtspiNode.h"

namespace platform::linux_desktop {

namespace {

// Only short values serve as labels; reading a whole document would cost more
// than it tells.
constexpr int kLongestValueRead = 1024;

struct Roles {
    QString role;
    QString subrole;
};

Roles rolesOf(AtspiAccessible* element, AtspiBudget& budget)
{
    if (!budget.arm())
        return {};
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(element, &error);
    if (error) {
        g_error_free(error);
        return {};
    }
    const QString textField = QStringLiteral("AXTextField");
    const QString textArea = QStringLiteral("AXTextArea");
    if (role == ATSPI_ROLE_PASSWORD_TEXT)
        return { textField, QStringLiteral("AXSecureTextField") };
    if (role == ATSPI_ROLE_DOCUMENT_TEXT)
        return { textArea, {} };
    if (role == ATSPI_ROLE_TERMINAL)
        return { textField, {} };
    if (!budget.arm())
        return {};
    const AtspiRef<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(element));
    if (role == ATSPI_ROLE_ENTRY || role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_EDITBAR || editable) {
        if (!budget.arm())
            return {};
        const AtspiRef<AtspiStateSet> states(atspi_accessible_get_state_set(element));
        const bool multiLine = states && atspi_state_set_contains(states.get(), ATSPI_STATE_MULTI_LINE);
        return { multiLine ? textArea : textField, {} };
    }
    return { takeText(atspi_role_get_name(role)), {} };
}

// One text-valued call; an error reads as absent.
template <typename Read> std::optional<QString> readText(AtspiBudget& budget, Read read)
{
    if (!budget.arm())
        return std::nullopt;
    GError* error = nullptr;
    gchar* value = read(&error);
    if (error) {
        g_error_free(error);
        g_free(value);
        return std::nullopt;
    }
    return takeText(value);
}

std::optional<QString> valueOf(AtspiAccessible* element, AtspiBudget& budget)
{
    if (!budget.arm())
        return std::nullopt;
    if (const AtspiRef<AtspiText> content { atspi_accessible_get_text_iface(element) }) {
        if (!budget.arm())
            return std::nullopt;
        const int length = atspi_text_get_character_count(content.get(), nullptr);
        if (length < 0)
            return std::nullopt;
        return readText(budget, [&](GError** error) {
            return atspi_text_get_text(content.get(), 0, qMin(length, kLongestValueRead), error);
        });
    }
    if (!budget.arm())
        return std::nullopt;
    if (const AtspiRef<AtspiValue> value { atspi_accessible_get_value_iface(element) })
        return readText(budget, [&](GError** error) { return atspi_value_get_text(value.get(), error); });
    return std::nullopt;
}

} // namespace

AccessibleNode describeElement(AtspiAccessible* element, AtspiBudget& budget)
{
    AccessibleNode node;
    const Roles roles = rolesOf(element, budget);
    node.role = roles.role;
    node.subrole = roles.subrole;
    node.title = readText(budget, [&](GError** error) { return atspi_accessible_get_name(element, error); });
    node.description
        = readText(budget, [&](GError** error) { return atspi_accessible_get_description(element, error); });
    node.value = valueOf(element, budget);
    // Toolkits give a label's or a button's caption both as its name and as
    // its text; it is one label, not two.
    if (node.value && node.value == node.title)
        node.value.reset();
    return node;
}

} // namespace platform::linux_desktop
