#include "DesktopEngine.h"

#include <QJsonArray>
#include <QtTest>

DesktopSurroundings::DesktopSurroundings(platform::Platform& desktop, const DevServer& service, Overlays overlays)
    : island(clock, desktop.workspace(), QUrl(QStringLiteral("https://app.vantoro.example/app")))
    , overlayWindows(overlays == Overlays::onScreen ? std::make_optional<app::OverlayWindows>(
                         desktop.overlayHost(), island, clock, desktop.workspace(), ticker)
                                                    : std::nullopt)
    , glow(clock, desktop.workspace(), overlayWindows ? overlayWindows->glow() : glowWindow)
    , stepClient(network, account, desktop.workspace(), clock)
    , parts { .clock = clock,
        .platform = desktop,
        .person = person,
        .setup = setup,
        .stepClient = stepClient,
        .island = island,
        .glow = glow,
        .overlays = overlayWindows ? &*overlayWindows : nullptr }
{
    account.baseAddress = service.base();
    account.accountKey = QString::fromLatin1(DevServer::kKey);
}

DesktopEngine::DesktopEngine(platform::Platform& desktop, const DevServer& service, Overlays overlays)
    : DesktopSurroundings(desktop, service, overlays)
    , app::Engine(parts)
{
}

bool DesktopEngine::start(const QString& goal)
{
    platform::Permissions& permissions = parts.platform.permissions();
    permissions.turnOnAccessibility();
    if (!QTest::qWaitFor([&permissions] { return permissions.accessibilityGranted(); }, 5000))
        return false;
    agent.start(QStringLiteral("t1"), nullptr, goal, QString(), false,
        [this](const QJsonObject& message) { sent.append(message); });
    return true;
}

ui::GlowPanel& DesktopEngine::glowPanel()
{
    QTEST_ASSERT(overlayWindows && overlayWindows->own());
    return overlayWindows->own()->glow;
}

ui::IslandPanel& DesktopEngine::islandPanel()
{
    QTEST_ASSERT(overlayWindows && overlayWindows->own());
    return overlayWindows->own()->island;
}

QJsonObject DesktopEngine::leftClickOn(const QRect& area, const QRect& primary)
{
    const QPointF centre = QRectF(area.translated(-primary.topLeft())).center() * 1024.0 / primary.width();
    return QJsonObject { { "do", "cu" }, { "name", "left_click" },
        { "input", QJsonObject { { "coordinate", QJsonArray { int(centre.x()), int(centre.y()) } } } } };
}
