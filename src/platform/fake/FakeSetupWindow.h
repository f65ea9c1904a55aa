/*
 * Keeps the flag of each request to show the window, in order.
 */
#pragma once

#include "platform/SetupWindow.h"

#include <QList>

namespace platform::fake {

class FakeSetupWindow final : public SetupWindow {
public:
    void show(bool openFirstMissing) override { shows.append(openFirstMissing); }
    QList<bool> shows;
};

} // namespace platform::fake
