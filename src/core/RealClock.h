#pragma once

#include "core/Clock.h"

namespace core {

class RealClock final : public Clock {
public:
    QCoro::Task<> sleep(int ms) override;
    double now() const override;
};

} // namespace core
