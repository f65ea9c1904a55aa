#pragma once

#include <QString>
#include <QUuid>

namespace ui {

// Stands for "never" in the island's times (seconds since 2001).
inline constexpr double kDistantPast = -63114076800.0;

// One row of the island's step list.
struct IslandStep {
    QUuid id;
    QString text;
    bool done = false;
    double doneAt = kDistantPast;

    bool operator==(const IslandStep&) const = default;
};

} // namespace ui
