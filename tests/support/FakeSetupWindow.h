#pragma once

#include "agent/windows/SetupWindow.h"

#include <QList>

// Records each show of the setup window.
class FakeSetupWindow final : public agent::SetupWindow {
public:
    void show(bool openFirstMissing) override { shows.append(openFirstMissing); }
    QList<bool> shows;
};
