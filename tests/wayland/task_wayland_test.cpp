#include "DesktopEngine.h"
#include "ReadyGnome.h"
#include "StepActions.h"
#include "TestRegistry.h"
#include "WaylandWindow.h"

#include <QtTest>

namespace {

// The step picture of a 1920 x 1080 screen is 1024 wide: 1.875 points a pixel.
QJsonArray pictureCenter(QRect area)
{
    const QPointF centre = QRectF(area).center() / 1.875;
    return QJsonArray { int(centre.x()), int(centre.y()) };
}

// Dark pixels down the middle of the picture's top, where the island hangs.
int darkAtTheTop(const QImage& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height() / 6; ++y)
        dark += picture.pixelColor(picture.width() / 2, y).lightness() < 60;
    return dark;
}

// The glow's blue at the screen's left edge, halfway down.
bool blueAtTheEdge(const QImage& picture)
{
    const QColor edge = picture.pixelColor(2, picture.height() / 2);
    return edge.blue() > edge.red() + 40;
}

// The middle of the island's red "Stop" (its lowest red, below the picture
// of what it sees) in a picture that shows the overlays, in screen points;
// nothing when there is none.
std::optional<QPointF> stopIn(const QImage& picture)
{
    QList<QPoint> red;
    for (int y = 0; y < picture.height() / 2; ++y) {
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 120 && c.red() > c.green() + 50 && c.red() > c.blue() + 30)
                red.append(QPoint(x, y));
        }
    }
    if (red.isEmpty())
        return std::nullopt;
    const int lowest
        = std::max_element(red.cbegin(), red.cend(), [](QPoint a, QPoint b) { return a.y() < b.y(); })->y();
    QPointF sum;
    int found = 0;
    for (const QPoint& point : std::as_const(red)) {
        if (point.y() > lowest - 12) {
            sum += point;
            ++found;
        }
    }
    if (found < 10)
        return std::nullopt;
    return sum / found * 1.875;
}

} // namespace

// A whole task on a headless GNOME Shell with the host's extension: the
// step service asks for clicks and typing in a Wayland GTK window, the
// guards hold, and the glow and the island are on the screen but never in
// the pictures the service gets.
class TaskWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWholeTaskOnGnomeShell()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        const std::unique_ptr<platform::gnome::GnomePlatform> desktop = readyGnome(platform::OverlayAccess::granted);
        QVERIFY(desktop);

        const QJsonArray scenario {
            QJsonObject { { "actions",
                QJsonArray { cu("left_click", { { "coordinate", pictureCenter(window.area("field")) } }),
                    cu("type", { { "text", QStringLiteral("hello wayland") } }),
                    cu("left_click", { { "coordinate", pictureCenter(window.area("delete")) } }),
                    cu("left_click", { { "coordinate", pictureCenter(window.area("password")) } }),
                    cu("type", { { "text", QStringLiteral("hunter2") } }) } } },
            QJsonObject { { "actions", QJsonArray { cu("wait", { { "duration", 2 } }) } } },
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Typed." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());
        DesktopEngine rig(*desktop, service, DesktopEngine::Overlays::onScreen);

        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("type the greeting"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        // During the wait the overlays are up: a picture that keeps them shows them.
        QTRY_VERIFY2_WITH_TIMEOUT(service.records(QStringLiteral("/api/agent/step")).size() == 2,
            sent.isEmpty() ? "nothing sent" : QJsonDocument(sent.last()).toJson().constData(), 30000);
        QTest::qWait(700);
        const std::optional<platform::Shot> withOverlays = QCoro::waitFor(desktop->capture().shot({}));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 30000);
        QCOMPARE(sent.last().value("summary").toString(), QStringLiteral("Typed."));

        const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
        QCOMPARE(requests.size(), 3);
        const QJsonArray history = requests[1].value("body").toObject().value("history").toArray();
        QVERIFY2(
            window.waitFor(
                [](const QJsonObject& e) { return e.value("field") == "field" && e.value("value") == "hello wayland"; },
                3000),
            qPrintable(window.lastText() + " " + QJsonDocument(history).toJson()));
        QVERIFY(window.waitFor([](const QJsonObject& e) { return e.value("button") == "delete"; }, 3000));
        QVERIFY2(rig.person.asked == QStringList { QStringLiteral("Press Delete my card now?") },
            qPrintable(rig.person.asked.join(" | ")));
        QVERIFY(!window.waitFor([](const QJsonObject& e) { return e.value("field") == "password"; }, 500));

        QCOMPARE(history.size(), 5);
        QCOMPARE(history[0].toObject().value("action").toString().section(' ', 2), QStringLiteral("\"Message\""));
        QCOMPARE(history[1].toObject().value("result").toString(), QStringLiteral("done"));
        QVERIFY2(history[4].toObject().value("result").toString().startsWith("this is a password field"),
            qPrintable(QJsonDocument(history).toJson() + window.lastText()));

        QVERIFY(withOverlays);
        const QImage shown = QImage::fromData(withOverlays->jpeg);
        const QImage seen = QImage::fromData(QByteArray::fromBase64(
            requests[2].value("body").toObject().value("seen").toObject().value("screenshot").toString().toLatin1()));
        QCOMPARE(seen.size(), shown.size());
        if (const QByteArray keep = qgetenv("VANTORO_KEEP_PICTURE"); !keep.isEmpty()) {
            shown.save(QString::fromLocal8Bit(keep) + "-shown.png");
            seen.save(QString::fromLocal8Bit(keep) + "-seen.png");
        }
        QVERIFY2(blueAtTheEdge(shown), qPrintable(shown.pixelColor(2, shown.height() / 2).name()));
        QVERIFY2(!blueAtTheEdge(seen), qPrintable(seen.pixelColor(2, seen.height() / 2).name()));
        QVERIFY2(darkAtTheTop(shown) > 10, qPrintable(QString::number(darkAtTheTop(shown))));
        QCOMPARE(darkAtTheTop(seen), 0);
    }

    // The person stops the task with the island's Stop, drawn by the Shell.
    void theIslandsStopEndsTheTask()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        const std::unique_ptr<platform::gnome::GnomePlatform> desktop = readyGnome(platform::OverlayAccess::granted);
        QVERIFY(desktop);
        DevServer service(
            QJsonArray { QJsonObject { { "actions", QJsonArray { cu("wait", { { "duration", 30 } }) } } } });
        QVERIFY(service.started());
        DesktopEngine rig(*desktop, service, DesktopEngine::Overlays::onScreen);
        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("wait"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(sent.cbegin(), sent.cend(), [](const QJsonObject& m) { return m.value("phase") == "acting"; }),
            20000);
        // The island springs as it grows and as the step shows: its Stop is
        // pressed once all that is over and it stays put.
        QTest::qWait(2000);
        const auto stopNow
            = [&] { return stopIn(QImage::fromData(QCoro::waitFor(desktop->capture().shot({}))->jpeg)); };
        std::optional<QPointF> stop;
        std::optional<QPointF> before;
        QTRY_VERIFY_WITH_TIMEOUT(
            (before = std::exchange(stop, stopNow())) && stop && QLineF(*before, *stop).length() < 4, 8000);
        QCoro::waitFor(rig.input.click(*stop, platform::MouseButton::left, 1, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 5000);
        QCOMPARE(sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
    }

    // The window being typed into goes away: the focus moves, and the rest of
    // the text is kept back rather than typed into whatever has it now.
    void typingStopsWhenTheFocusMoves()
    {
        WaylandWindow below;
        QVERIFY(below.ready());
        WaylandWindow typedInto;
        QVERIFY(typedInto.ready());
        const std::unique_ptr<platform::gnome::GnomePlatform> desktop = readyGnome();
        QVERIFY(desktop);

        const QString text = QStringLiteral("this line is meant for one window and for no other window at all");
        const QJsonArray scenario {
            QJsonObject { { "actions",
                QJsonArray { cu("left_click", { { "coordinate", pictureCenter(typedInto.area("field")) } }),
                    cu("type", { { "text", text } }) } } },
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Stopped." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());
        DesktopEngine rig(*desktop, service);
        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("type the line"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        QVERIFY(typedInto.waitFor(
            [](const QJsonObject& e) { return e.value("field") == "field" && e.value("value").toString().size() >= 8; },
            20000));
        typedInto.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 30000);

        const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
        QCOMPARE(requests.size(), 2);
        const QJsonArray history = requests[1].value("body").toObject().value("history").toArray();
        QCOMPARE(history.size(), 2);
        const QString result = history[1].toObject().value("result").toString();
        QVERIFY2(result.startsWith("the focused window changed while I typed: stopped after "), qPrintable(result));
        // A key already on its way may land; the rest does not.
        QVERIFY2(!below.waitFor([](const QJsonObject& e) { return e.value("value").toString().size() > 1; }, 500),
            qPrintable(below.lastText()));
    }
};

VANTORO_TEST(TaskWaylandTest, QApplication)
#include "task_wayland_test.moc"
