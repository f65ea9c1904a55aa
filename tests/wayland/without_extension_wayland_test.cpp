/*
 * Runs one scripted task on a GNOME Shell session whose overlay access is reported as
 * extensionMissing, and checks that clicking and typing still reach a real window. The development
 * server hands out two steps: the first clicks the field and types, the second ends the task. The
 * window's own reports show that the text arrived, and the history sent with the second request
 * shows how the actions were judged.
 */
#include "DesktopEngine.h"
#include "ReadyGnome.h"
#include "TestRegistry.h"
#include "WaylandWindow.h"
#include "ui/setup/SetupTexts.h"

#include <QtTest>

// GNOME Shell without the host's extension: the host still sees and acts,
// and the setup window says what is missing.
class WithoutExtensionWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tasksStillRun()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        const std::unique_ptr<platform::gnome::GnomePlatform> desktop = readyGnome();
        QVERIFY(desktop);
        platform::Permissions& permissions = desktop->permissions();
        QCOMPARE(permissions.overlayAccess(), platform::OverlayAccess::extensionMissing);
        QVERIFY(ui::setup_texts::overlaysRow(permissions.overlayAccess())
                    .detail.startsWith("GNOME Shell loads new extensions at login"));

        // The step picture is 1024 wide for a 1920 wide screen, so a field centred at (960, 540)
        // is sent as (512, 288).
        const QPointF field = QRectF(window.area("field")).center() / 1.875;
        const QJsonArray scenario {
            QJsonObject { { "actions",
                QJsonArray {
                    QJsonObject { { "do", "cu" }, { "name", "left_click" },
                        { "input", QJsonObject { { "coordinate", QJsonArray { int(field.x()), int(field.y()) } } } } },
                    QJsonObject { { "do", "cu" }, { "name", "type" },
                        { "input", QJsonObject { { "text", "still here" } } } } } } },
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Typed." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());
        DesktopEngine rig(*desktop, service, DesktopEngine::Overlays::onScreen);
        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("type"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        // Keeps the event loop turning while it polls; a plain sleep would hold up the network
        // replies the task waits for.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 30000);
        QVERIFY2(sent.last().value("summary").toString() == QStringLiteral("Typed."),
            QJsonDocument(sent.last()).toJson().constData());
        QVERIFY2(window.waitFor([](const QJsonObject& e) { return e.value("value") == "still here"; }, 3000),
            qPrintable(window.lastText()));
        // Without the Shell's word the front application is unknown, never wrong.
        const QJsonArray history
            = service.records(QStringLiteral("/api/agent/step"))[1].value("body").toObject().value("history").toArray();
        // One entry for each action of the first step: index 0 is the click, index 1 the typing.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[1].toObject().value("result").toString(), QStringLiteral("done"));
    }
};

VANTORO_TEST(WithoutExtensionWaylandTest, QApplication)
#include "without_extension_wayland_test.moc"
