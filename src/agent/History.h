#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace agent {

// One line of the story so far, as the step service reads it.
struct HistoryEntry {
    QString action;
    QString result;

    QJsonObject toJson() const;
    bool operator==(const HistoryEntry&) const = default;
};

using History = QList<HistoryEntry>;

} // namespace agent
