#include "core/RealClock.h"

#include <QDateTime>
#include <QTimer>

#include <QCoroTimer>

namespace core {

QCoro::Task<> RealClock::sleep(int ms)
{
    QTimer timer;
    // Coarse timers fire up to 5 % early; pauses here are promises to the person.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(std::max(ms, 0));
    co_await qCoro(timer).waitForTimeout();
}

double RealClock::now() const
{
    return QDateTime::currentMSecsSinceEpoch() / 1000.0 - kUnixSecondsAt2001;
}

} // namespace core
