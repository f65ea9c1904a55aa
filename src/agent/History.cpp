#include "agent/History.h"

namespace agent {

QJsonObject HistoryEntry::toJson() const
{
    return QJsonObject { { QStringLiteral("action"), action }, { QStringLiteral("result"), result } };
}

} // namespace agent
