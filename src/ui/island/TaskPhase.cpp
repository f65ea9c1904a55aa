/*
 * Translates between task phases and their status words. The two directions are separate tables,
 * so a new phase needs an entry in both.
 */
#include "ui/island/TaskPhase.h"

#include <QHash>

namespace ui {

TaskPhase taskPhaseNamed(const QString& word)
{
    // Built once, on the first call. Matching is exact and case-sensitive, so "Done" falls back to
    // acting just as an unknown word does.
    static const QHash<QString, TaskPhase> phases {
        { QStringLiteral("looking"), TaskPhase::looking },
        { QStringLiteral("thinking"), TaskPhase::thinking },
        { QStringLiteral("acting"), TaskPhase::acting },
        { QStringLiteral("asking"), TaskPhase::asking },
        { QStringLiteral("done"), TaskPhase::done },
        { QStringLiteral("error"), TaskPhase::error },
    };
    return phases.value(word, TaskPhase::acting);
}

QString taskPhaseWord(TaskPhase phase)
{
    switch (phase) {
    case TaskPhase::looking:
        return QStringLiteral("looking");
    case TaskPhase::thinking:
        return QStringLiteral("thinking");
    case TaskPhase::acting:
        return QStringLiteral("acting");
    case TaskPhase::asking:
        return QStringLiteral("asking");
    case TaskPhase::done:
        return QStringLiteral("done");
    case TaskPhase::error:
        return QStringLiteral("error");
    }
    // Reached only by a value outside the enum; it gives the same fallback as taskPhaseNamed.
    return QStringLiteral("acting");
}

} // namespace ui
