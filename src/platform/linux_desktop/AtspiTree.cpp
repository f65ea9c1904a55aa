#include "platform/linux_desktop/AtspiTree.h"

#include <algorithm>
#include <vector>

namespace platform::linux_desktop {

namespace {

// Bounds for trees that are broken (a child that is its own ancestor) or huge.
constexpr int kDeepestElement = 64;
constexpr int kMostElementsWalked = 5000;

AtspiRef<AtspiAccessible> childAt(AtspiAccessible* parent, int index, AtspiBudget& budget)
{
    if (!budget.arm())
        return nullptr;
    return AtspiRef<AtspiAccessible>(atspi_accessible_get_child_at_index(parent, index, nullptr));
}

int childCount(AtspiAccessible* element, AtspiBudget& budget)
{
    if (!budget.arm())
        return 0;
    return qMax(0, atspi_accessible_get_child_count(element, nullptr));
}

bool hasState(AtspiStateSet* states, AtspiStateType state)
{
    return states && atspi_state_set_contains(states, state);
}

AtspiRef<AtspiStateSet> statesOf(AtspiAccessible* element, AtspiBudget& budget)
{
    if (!budget.arm())
        return nullptr;
    return AtspiRef<AtspiStateSet>(atspi_accessible_get_state_set(element));
}

std::optional<QRect> screenExtents(AtspiAccessible* element, AtspiBudget& budget)
{
    if (!budget.arm())
        return std::nullopt;
    const AtspiRef<AtspiComponent> component(atspi_accessible_get_component_iface(element));
    if (!component || !budget.arm())
        return std::nullopt;
    AtspiRect* rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, nullptr);
    if (!rect)
        return std::nullopt;
    const QRect extents(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return extents;
}

struct TopWindow {
    AtspiRef<AtspiAccessible> element;
    QRect extents;
    bool active = false;
};

// The application's windows, those covering more of the X window first, then
// the active one.
std::vector<TopWindow> windowsOf(AtspiAccessible* application, QRect window, AtspiBudget& budget)
{
    std::vector<TopWindow> windows;
    const int count = childCount(application, budget);
    for (int i = 0; i < count; ++i) {
        AtspiRef<AtspiAccessible> child = childAt(application, i, budget);
        if (!child)
            continue;
        const QRect extents = screenExtents(child.get(), budget).value_or(QRect());
        const AtspiRef<AtspiStateSet> states = statesOf(child.get(), budget);
        windows.push_back({ std::move(child), extents, hasState(states.get(), ATSPI_STATE_ACTIVE) });
    }
    const auto overlap = [&](const TopWindow& top) {
        const QRect common = top.extents.intersected(window);
        return qint64(common.width()) * common.height();
    };
    std::stable_sort(windows.begin(), windows.end(), [&](const TopWindow& a, const TopWindow& b) {
        if (overlap(a) != overlap(b))
            return overlap(a) > overlap(b);
        return a.active && !b.active;
    });
    return windows;
}

AtspiRef<AtspiAccessible> descend(AtspiRef<AtspiAccessible> element, QPoint root, AtspiBudget& budget)
{
    for (int depth = 0; depth < kDeepestElement; ++depth) {
        if (!budget.arm())
            return nullptr;
        const AtspiRef<AtspiComponent> component(atspi_accessible_get_component_iface(element.get()));
        if (!component || !budget.arm())
            break;
        AtspiRef<AtspiAccessible> child(atspi_component_get_accessible_at_point(
            component.get(), root.x(), root.y(), ATSPI_COORD_TYPE_SCREEN, nullptr));
        if (!child || child.get() == element.get())
            break;
        element = std::move(child);
    }
    return element;
}

} // namespace

std::vector<AtspiRef<AtspiAccessible>> applicationsOf(quint32 pid, AtspiBudget& budget)
{
    std::vector<AtspiRef<AtspiAccessible>> applications;
    const AtspiRef<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop)
        return applications;
    const int count = childCount(desktop.get(), budget);
    for (int i = 0; i < count; ++i) {
        AtspiRef<AtspiAccessible> application = childAt(desktop.get(), i, budget);
        // The bus daemon answers this one, not the application.
        if (application && atspi_accessible_get_process_id(application.get(), nullptr) == pid)
            applications.push_back(std::move(application));
    }
    return applications;
}

AtspiRef<AtspiAccessible> deepestAt(AtspiAccessible* application, QPoint root, QRect window, AtspiBudget& budget)
{
    for (TopWindow& top : windowsOf(application, window, budget)) {
        if (top.extents.contains(root))
            return descend(std::move(top.element), root, budget);
    }
    return nullptr;
}

AtspiRef<AtspiAccessible> focusedIn(AtspiAccessible* application, QRect window, AtspiBudget& budget)
{
    int walked = 0;
    for (TopWindow& top : windowsOf(application, window, budget)) {
        std::vector<AtspiRef<AtspiAccessible>> pending;
        pending.push_back(std::move(top.element));
        while (!pending.empty() && walked++ < kMostElementsWalked) {
            AtspiRef<AtspiAccessible> element = std::move(pending.back());
            pending.pop_back();
            const AtspiRef<AtspiStateSet> states = statesOf(element.get(), budget);
            if (hasState(states.get(), ATSPI_STATE_FOCUSED))
                return element;
            // Hidden parts hold no focus; containers that manage their
            // descendants (long lists, tables) may hold thousands of them.
            if (!hasState(states.get(), ATSPI_STATE_SHOWING) || hasState(states.get(), ATSPI_STATE_MANAGES_DESCENDANTS))
                continue;
            const int count = childCount(element.get(), budget);
            for (int i = count - 1; i >= 0; --i) {
                if (AtspiRef<AtspiAccessible> child = childAt(element.get(), i, budget))
                    pending.push_back(std::move(child));
            }
        }
        if (budget.spent())
            return nullptr;
    }
    return nullptr;
}

} // namespace platform::linux_desktop
