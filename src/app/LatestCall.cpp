/*
 * Keeps the newest call state in `waiting_` while one queued call is on its way to deliver it;
 * later updates only replace the state.
 */
#include "app/LatestCall.h"

#include "core/Text.h"

namespace app {

LatestCall::LatestCall(ui::IslandModel& island, QObject* parent)
    : QObject(parent)
    , island_(island)
{
}

void LatestCall::update(bool on, const QString& phase, const QString& text)
{
    const bool queued = waiting_.has_value();
    waiting_ = State { on, core::text::firstChars(phase, kLongestPhase), core::text::firstChars(text, kLongestText) };
    if (queued)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Taken out before the island is told, so an update made during that call queues a
            // delivery of its own.
            const State state = std::move(*waiting_);
            waiting_.reset();
            island_.call(state.on, state.phase, state.text);
        },
        Qt::QueuedConnection);
}

} // namespace app
