/*
 * Turns key presses into log events from an event filter, reading the key, its text and its
 * modifiers without consuming the event.
 */
#include "KeyLog.h"

#include "EventLog.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWindow>

namespace {

// The order is that of the table, not of pressing: Shift then Ctrl still gives ["ctrl", "shift"].
// Other modifiers, such as the keypad flag, are left out.
QJsonArray modifierNames(Qt::KeyboardModifiers modifiers)
{
    QJsonArray names;
    const std::pair<Qt::KeyboardModifier, const char*> known[] = { { Qt::ControlModifier, "ctrl" },
        { Qt::ShiftModifier, "shift" }, { Qt::AltModifier, "alt" }, { Qt::MetaModifier, "meta" } };
    for (const auto& [modifier, name] : known) {
        if (modifiers & modifier)
            names.append(QLatin1String(name));
    }
    return names;
}

} // namespace

bool KeyLog::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the window first and then each widget it propagates
    // to; the window sees it exactly once.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QString name = QKeySequence(key->key()).toString(QKeySequence::PortableText);
        // A key without a portable name is logged as its Qt key number.
        if (name.isEmpty())
            name = QString::number(key->key());
        logEvent({ { "event", "key" }, { "key", name }, { "text", key->text() },
            { "modifiers", modifierNames(key->modifiers()) } });
    }
    // The base class returns false, so the key still reaches the window.
    return QObject::eventFilter(watched, event);
}
