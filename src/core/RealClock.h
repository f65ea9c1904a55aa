/*
 * A clock whose pauses take real time and whose now() follows the system's clock.
 */
#pragma once

#include "core/Clock.h"

namespace core {

class RealClock final : public Clock {
public:
    QCoro::Task<> sleep(int ms) override;
    std::unique_ptr<Alarm> alarm() override;
    double now() const override;
};

} // namespace core
