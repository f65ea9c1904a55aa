#pragma once

#include <QString>

namespace platform::linux_desktop {

// The computer's batteries under a power-supply folder (/sys/class/power_supply)
// as one line each, "87%; discharging", in the words of the Mac's power
// report. Batteries of devices such as mice are left out. Empty without a battery.
QString powerSupplyReport(const QString& root);

} // namespace platform::linux_desktop
