/*
 * Runs scripted tasks against real windows on a virtual X11 screen and checks both ends: what the
 * test program received and what the host reported. Each test brings up the display server, window
 * manager, test program, step service and desktop in that order, then starts the agent and spins
 * the event loop until it is no longer running. The service hands out prepared steps, and the
 * request after a step carries the history of that step's actions, so results are read from the
 * next request's body.
 */
#include "DesktopEngine.h"
#include "StepActions.h"
#include "TestApp.h"
#include "TestRegistry.h"
#include "TestWindows.h"
#include "XvfbServer.h"
#include "platform/x11/X11Platform.h"

#include <QtTest>

namespace {

// The step picture of a 1920 x 1080 screen is 1024 wide: 1.875 points a pixel.
QJsonArray pictureCenter(QRect area)
{
    // An area at 100,200 of 300 x 40 has its centre at 250,220, which becomes 133.33,117.33 and is
    // cut to [133,117]. The lost fraction is under one picture pixel, so less than two screen
    // points.
    const QPointF centre = QRectF(area).center() / 1.875;
    return QJsonArray { int(centre.x()), int(centre.y()) };
}

// The real desktop, accessibility turned on as the person does in the setup window.
std::unique_ptr<platform::x11::X11Platform> accessibleDesktop()
{
    // QVERIFY returns without a value and so can't be used in here: failure travels out as
    // nullptr, and the caller has to check it.
    std::unique_ptr<platform::x11::X11Platform> desktop = platform::x11::X11Platform::open();
    if (!desktop)
        return nullptr;
    desktop->permissions().turnOnAccessibility();
    // The grant may show only after the switch is turned, so the event loop runs until it does,
    // for 5 s at most.
    if (!QTest::qWaitFor([&] { return desktop->permissions().accessibilityGranted(); }, 5000))
        return nullptr;
    return desktop;
}

} // namespace

// A whole task on the real X11 desktop: the step service (the development
// server) asks for clicks, typing and keys in a real window; the host sees,
// reads and presses for real.
class ComputerUseX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aScriptedTaskOnARealDesktop()
    {
        // Locals are destroyed in reverse order: declared first, the server outlasts the windows,
        // the program and the desktop.
        XvfbServer server;
        QVERIFY(server.running());
        QVERIFY(server.startClient(QStringLiteral("openbox"), {}));
        TestWindows windows;
        QVERIFY(windows.waitForWindowManager());
        TestApp app({ QStringLiteral("--send-opens"), QStringLiteral("Message Sent") });
        QVERIFY(app.ready());

        // The places are read once the program is ready, because the scenario is fixed before the
        // task starts. A window moved after this would be missed by the clicks.
        const QJsonArray field = pictureCenter(app.area(QStringLiteral("field")));
        const QJsonArray send = pictureCenter(app.area(QStringLiteral("send")));
        // Two steps, so two requests: the four actions go out as one batch, and their results come
        // back with the request that fetches "done". The first click puts the focus in the field
        // before anything is typed.
        const QJsonArray scenario {
            QJsonObject { { "actions",
                QJsonArray { cu("left_click", { { "coordinate", field } }),
                    cu("type", { { "text", QStringLiteral("Grüße ✓") } }), cu("key", { { "text", "Return" } }),
                    cu("left_click", { { "coordinate", send } }) } } },
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Sent." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());

        const std::unique_ptr<platform::x11::X11Platform> desktop = accessibleDesktop();
        QVERIFY(desktop);
        DesktopEngine rig(*desktop, service);

        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("send the greeting"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        // The check spins the event loop while it waits, which is what lets the agent and the
        // timers in this thread go on.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 60000);
        QCOMPARE(sent.last().value("type").toString(), QStringLiteral("done"));
        QCOMPARE(sent.last().value("summary").toString(), QStringLiteral("Sent."));

        // The program reports what its field holds. Umlaut, sharp s and tick check that characters
        // beyond plain ASCII arrive whole.
        QVERIFY(app.waitFor(
            [](const QJsonObject& e) { return e.value("event") == "text" && e.value("value") == "Grüße ✓"; }, 3000));
        QVERIFY(app.waitFor([](const QJsonObject& e) { return e.value("event") == "clicked"; }, 3000));
        // The whole list is compared, so this also proves that the click on the field, the typing
        // and Return raised no question.
        QCOMPARE(rig.person.asked, QStringList { QStringLiteral("Press Send Message now?") });

        const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
        QCOMPARE(requests.size(), 2);
        const QJsonArray history = requests[1].value("body").toObject().value("history").toArray();
        QCOMPARE(history.size(), 4);
        const auto coordinates = [](const QJsonArray& point) {
            return QStringLiteral("[%1,%2]").arg(point[0].toInt()).arg(point[1].toInt());
        };
        // The scenario gives only coordinates. The quoted name was added on the host's side, so it
        // shows that the host read what lies under the point.
        QCOMPARE(history[0].toObject().value("action").toString(),
            "left_click " + coordinates(field) + QStringLiteral(" \"Message\""));
        QCOMPARE(history[1].toObject().value("action").toString(), QStringLiteral("type \"Grüße ✓\""));
        QCOMPARE(history[2].toObject().value("action").toString(), QStringLiteral("key Return"));
        QCOMPARE(history[3].toObject().value("action").toString(),
            "left_click " + coordinates(send) + QStringLiteral(" \"Send Message\""));
        // The title at the end is the one handed to the program with --send-opens: the last click
        // reports the window it brought up, the three actions before it a plain "done".
        const QString opened = history[3].toObject().value("result").toString();
        QVERIFY2(opened.startsWith("done; now in front: ") && opened.endsWith(": Message Sent"), qPrintable(opened));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(history[i].toObject().value("result").toString(), QStringLiteral("done"));
    }

    // The person clicks into another window while the host types: the rest of
    // the text is kept back, and the service hears why.
    void typingStopsWhenThePersonMovesTheFocus()
    {
        XvfbServer server;
        QVERIFY(server.running());
        QVERIFY(server.startClient(QStringLiteral("openbox"), {}));
        TestWindows windows;
        QVERIFY(windows.waitForWindowManager());
        TestApp chat({ QStringLiteral("--title"), QStringLiteral("Chat"), QStringLiteral("--geometry"),
            QStringLiteral("1000,100,640,480") });
        QVERIFY(chat.ready());
        TestApp terminal({ QStringLiteral("--title"), QStringLiteral("Terminal") });
        QVERIFY(terminal.ready());

        // 64 characters, long enough that the person's click, sent once 8 have landed, comes while
        // typing still goes on.
        const QString text = QStringLiteral("echo this line is meant for the terminal and nowhere else at all");
        const QJsonArray scenario {
            QJsonObject { { "actions",
                QJsonArray { cu("left_click", { { "coordinate", pictureCenter(terminal.area("field")) } }),
                    cu("type", { { "text", text } }), cu("key", { { "text", "Return" } }) } } },
            QJsonObject { { "actions", QJsonArray { QJsonObject { { "do", "done" }, { "summary", "Stopped." } } } } },
        };
        DevServer service(scenario);
        QVERIFY(service.started());
        const std::unique_ptr<platform::x11::X11Platform> desktop = accessibleDesktop();
        QVERIFY(desktop);
        DesktopEngine rig(*desktop, service);

        // xdotool takes screen points, so this centre is not scaled down as the scenario's
        // coordinates are.
        const QPoint chatField = chat.area("field").center();
        QTimer person;
        // Polls from the same event loop that the wait below keeps running, so it can act between
        // the host's keystrokes.
        QObject::connect(&person, &QTimer::timeout, [&] {
            const bool typing
                = std::any_of(terminal.events().cbegin(), terminal.events().cend(), [](const QJsonObject& e) {
                      return e.value("event") == "text" && e.value("value").toString().size() >= 8;
                  });
            if (!typing)
                return;
            // The long text event stays in the list, so without this each further tick would start
            // another click.
            person.stop();
            // Started detached so that nothing here waits for it: the typing has to go on while
            // the pointer moves and clicks.
            QProcess::startDetached(QStringLiteral("xdotool"),
                { "mousemove", QString::number(chatField.x()), QString::number(chatField.y()), "click", "1" });
        });
        person.start(10);

        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("run it in the terminal"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 60000);
        // This summary comes from the scenario's second step: a focus change ends the typing, not
        // the task.
        QCOMPARE(sent.last().value("summary").toString(), QStringLiteral("Stopped."));

        const QList<QJsonObject> requests = service.records(QStringLiteral("/api/agent/step"));
        QCOMPARE(requests.size(), 2);
        const QJsonArray history = requests[1].value("body").toObject().value("history").toArray();
        // The step held three actions and only two are in the history: Return was dropped, so half
        // a command is not sent off.
        QCOMPARE(history.size(), 2);
        const QString result = history[1].toObject().value("result").toString();
        QVERIFY2(result.startsWith("the focused window changed while I typed: stopped after "), qPrintable(result));

        // Waits up to half a second for a stray character, since one could still arrive after the
        // task has ended.
        QVERIFY(!chat.waitFor([](const QJsonObject& e) { return e.value("event") == "text"; }, 500));
        QString landed;
        for (const QJsonObject& e : terminal.events()) {
            if (e.value("event") == "text")
                landed = e.value("value").toString();
        }
        // The last text event is what the field finally held. It has to be a true beginning of the
        // text, and its length has to match the host's own count: with "echo this line" landed,
        // the result ends in "after 14 characters".
        QVERIFY2(landed.size() >= 8 && landed.size() < text.size() && text.startsWith(landed), qPrintable(landed));
        QVERIFY(result.endsWith(QStringLiteral("after %1 characters").arg(landed.size())));
    }

    // The person's Stop during a long wait or a held key ends the task at
    // once, and the server holds no key of ours afterwards.
    void stopEndsLongActionsAtOnce_data()
    {
        // Each row lasts at least 10 s, far beyond the 500 ms allowed below, so an action that
        // merely ran out can't pass. The two keys are a modifier and an ordinary letter.
        QTest::addColumn<QJsonObject>("action");
        QTest::newRow("wait 30 s") << cu("wait", { { "duration", 30 } });
        QTest::newRow("hold shift 10 s") << cu("hold_key", { { "text", "shift" }, { "duration", 10 } });
        QTest::newRow("hold a 10 s") << cu("hold_key", { { "text", "a" }, { "duration", 10 } });
    }
    void stopEndsLongActionsAtOnce()
    {
        QFETCH(QJsonObject, action);
        XvfbServer server;
        QVERIFY(server.running());
        QVERIFY(server.startClient(QStringLiteral("openbox"), {}));
        TestWindows windows;
        QVERIFY(windows.waitForWindowManager());
        TestApp app;
        QVERIFY(app.ready());
        // There is no "done" step: the scenario by itself gives the task no finish.
        DevServer service(QJsonArray { QJsonObject { { "actions", QJsonArray { action } } } });
        QVERIFY(service.started());
        const std::unique_ptr<platform::x11::X11Platform> desktop = accessibleDesktop();
        QVERIFY(desktop);
        DesktopEngine rig(*desktop, service);

        QList<QJsonObject> sent;
        rig.agent.start(QStringLiteral("t1"), nullptr, QStringLiteral("wait a while"), QString(), false,
            [&](const QJsonObject& message) { sent.append(message); });
        // Stopping before the action has begun would test only the wait for the service, so this
        // holds until a message reports the acting phase.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(sent.cbegin(), sent.cend(), [](const QJsonObject& m) { return m.value("phase") == "acting"; }),
            10000);
        QTest::qWait(1000);
        QVERIFY(rig.agent.running());
        // Started before stop(), so time spent inside that call counts too. The wait allows 5 s,
        // ten times the limit, so that a slow stop fails with its measured time.
        QElapsedTimer stopped;
        stopped.start();
        rig.agent.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.agent.running(), 5000);
        const qint64 tookMs = stopped.elapsed();
        QVERIFY2(tookMs < 500, qPrintable(QString::number(tookMs)));
        QCOMPARE(sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
        // Asked of the server, not of the host: a key pressed and not released would still count
        // as down here.
        QCOMPARE(windows.keysDown(), 0);
    }
};

VANTORO_TEST(ComputerUseX11Test, QApplication)
#include "computer_use_x11_test.moc"
