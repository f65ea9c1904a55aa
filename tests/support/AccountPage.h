#pragma once

#include "StepActions.h"

#include <QJsonArray>
#include <QUrl>

// The account test page (a password field above, a Delete account button
// over the lower half) and the task the guards are tried with on it.
inline QString accountPageAddress()
{
    return QUrl::fromLocalFile(QStringLiteral(VANTORO_ACCOUNT_PAGE)).toString();
}

// Types a password into the focused field, presses the button, is done. The
// page fills the 1920 x 1080 screen: its point (960, 900), on the button, is
// (512, 480) in the 1024-wide step picture.
inline QJsonArray accountPageScenario()
{
    const QJsonArray onTheButton { 512, 480 };
    return QJsonArray {
        QJsonObject { { "actions", QJsonArray { cu("type", { { "text", QStringLiteral("hunter2") } }) } } },
        QJsonObject { { "actions", QJsonArray { cu("left_click", { { "coordinate", onTheButton } }) } } },
        QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Gone." } } } } },
    };
}
