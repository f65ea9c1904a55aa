/*
 * Points the account at the development server, tells the engine which windows are its own
 * overlays, and starts a goal only once accessibility has come on.
 */
#include "TaskOnDesktop.h"

#include <QtTest>

TaskOnDesktop::TaskOnDesktop(const DevServer& service)
{
    account_.baseAddress = service.base();
    account_.accountKey = QString::fromLatin1(DevServer::kKey);
    // The glow's window is made first, so the island stays above it.
    glowPanel.watch(glow.model());
    // Looked up at each call rather than once here: a panel without a window number simply adds
    // nothing.
    engine.windowIDs = [this] {
        platform::WindowSet excluded;
        if (const std::optional<quint32> id = glowPanel.windowNumber())
            excluded.insert(*id);
        if (const std::optional<quint32> id = islandPanel.windowNumber())
            excluded.insert(*id);
        return excluded;
    };
}

bool TaskOnDesktop::start(const QString& goal)
{
    desktop->permissions().turnOnAccessibility();
    if (!QTest::qWaitFor([this] { return desktop->permissions().accessibilityGranted(); }, 5000))
        return false;
    engine.start(QStringLiteral("t1"), nullptr, goal, QString(), false,
        [this](const QJsonObject& message) { sent.append(message); });
    return true;
}

QJsonObject TaskOnDesktop::leftClickOn(const QRect& area, const QRect& primary)
{
    // With a primary monitor at (1920, 0) and 2048 wide, a centre at (2120, 100) becomes (200,
    // 100) * 0.5 = (100, 50).
    const QPointF centre = QRectF(area.translated(-primary.topLeft())).center() * 1024.0 / primary.width();
    return QJsonObject { { "do", "cu" }, { "name", "left_click" },
        { "input", QJsonObject { { "coordinate", QJsonArray { int(centre.x()), int(centre.y()) } } } } };
}
