// The demo service's rules: a goal and the history so far give the next turn.
#include "DemoPlanner.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// Expected answers as JSON text; moc misreads raw strings holding an apostrophe, so those are built.
QJsonArray json(const char* text)
{
    // Malformed text gives no error here, just an empty array.
    return QJsonDocument::fromJson(text).array();
}

// One step of the history: what was done, and the result as told in words. The planner has only
// these texts to judge whether a part succeeded.
QJsonObject entry(const QString& action, const QString& result)
{
    return QJsonObject { { "action", action }, { "result", result } };
}

// The expected last turn: a single "done" action with the summary and whether the goal was
// reached.
QJsonArray done(const QString& summary, bool success)
{
    return QJsonArray { QJsonObject { { "do", "done" }, { "summary", summary }, { "success", success } } };
}

} // namespace

class DemoPlannerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is a single call. An empty history stands for the first turn, and later turns are
    // shown by lengthening the history while the goal stays the same.
    void oneTurn_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QJsonArray>("history");
        QTest::addColumn<QJsonArray>("actions");

        // The command words match in any case ("Open the", "Volume Down"), but what follows them
        // keeps its own: "Files" stays "Files".
        QTest::newRow("open") << "open xterm" << QJsonArray() << json(R"([{"do":"open_app","name":"xterm"}])");
        QTest::newRow("open the") << "Open the Files" << QJsonArray() << json(R"([{"do":"open_app","name":"Files"}])");
        QTest::newRow("go to, scheme added") << "go to example.com/news" << QJsonArray()
                                             << json(R"([{"do":"open_url","url":"https:\/\/example.com/news"}])");
        QTest::newRow("go to, scheme kept") << "go to http://localhost:3200" << QJsonArray()
                                            << json(R"([{"do":"open_url","url":"http:\/\/localhost:3200"}])");
        QTest::newRow("type keeps case") << "type Hello World" << QJsonArray()
                                         << json(R"([{"do":"cu","name":"type","input":{"text":"Hello World"}}])");
        // Spaces and plus signs both separate keys, alone or together, so "ctrl alt t" gives
        // "ctrl+alt+t" and "ctrl + c" gives "ctrl+c".
        QTest::newRow("press with spaces") << "press ctrl alt t" << QJsonArray()
                                           << json(R"([{"do":"cu","name":"key","input":{"text":"ctrl+alt+t"}}])");
        QTest::newRow("press with plus") << "press ctrl + c" << QJsonArray()
                                         << json(R"([{"do":"cu","name":"key","input":{"text":"ctrl+c"}}])");
        QTest::newRow("click") << "click 512 300" << QJsonArray()
                               << json(R"([{"do":"cu","name":"left_click","input":{"coordinate":[512,300]}}])");
        // The word "at" and the comma are optional; the two numbers end up as the coordinate
        // [10,20], in the order given.
        QTest::newRow("click at, comma") << "click at 10, 20" << QJsonArray()
                                         << json(R"([{"do":"cu","name":"left_click","input":{"coordinate":[10,20]}}])");
        // The goal names no distance, so the planner supplies the amount of 5 itself.
        QTest::newRow("scroll up")
            << "scroll up" << QJsonArray()
            << json(R"([{"do":"cu","name":"scroll","input":{"scroll_direction":"up","scroll_amount":5}}])");
        QTest::newRow("volume") << "Volume Down" << QJsonArray() << json(R"([{"do":"system","action":"volume_down"}])");
        QTest::newRow("mute") << "mute" << QJsonArray() << json(R"([{"do":"system","action":"mute"}])");
        QTest::newRow("dark on") << "dark mode on" << QJsonArray() << json(R"([{"do":"system","action":"dark_mode"}])");
        // The full stop at the end is ignored, like the question mark in the battery row. Turning
        // dark mode off is an action of its own, light_mode, not dark_mode with a flag.
        QTest::newRow("dark off") << "dark mode off." << QJsonArray()
                                  << json(R"([{"do":"system","action":"light_mode"}])");
        QTest::newRow("lock") << "lock the screen" << QJsonArray() << json(R"([{"do":"system","action":"lock"}])");
        QTest::newRow("battery") << "how is the battery?" << QJsonArray()
                                 << json(R"([{"do":"system","action":"battery"}])");
        QTest::newRow("run")
            << "run ls -la ~" << QJsonArray()
            << json(R"([{"do":"run_command","command":"ls -la ~","why":"You asked the demo to run it."}])");
        // The words after "ask me" become a proper question: a capital letter in front and a
        // question mark behind.
        QTest::newRow("ask") << "ask me what to name the file" << QJsonArray()
                             << json(R"([{"do":"ask","question":"What to name the file?"}])");

        // This row and the next two follow one goal to its end: no history gives the first part,
        // one finished entry gives the second, and two finished entries give "done".
        QTest::newRow("two parts, first turn") << "open xterm then type hello from the demo" << QJsonArray()
                                               << json(R"([{"do":"open_app","name":"xterm"}])");
        QTest::newRow("two parts, second turn")
            << "open xterm then type hello from the demo"
            << QJsonArray { entry("open_app xterm", "opened, the front app is now xterm") }
            << json(R"([{"do":"cu","name":"type","input":{"text":"hello from the demo"}}])");
        QTest::newRow("two parts, finished")
            << "open xterm then type hello from the demo"
            << QJsonArray { entry("open_app xterm", "opened, the front app is now xterm"),
                   entry("type \"hello from the demo\"", "done") }
            << done("Done by the demo's rules: open xterm, then type hello from the demo.", true);
        // Only entries that belong to a part of the goal move it forward. Of these three just
        // "system volume_up" counts, so the second part is next; the failed picture and the note
        // neither advance the goal nor stop it. "and" splits a goal as "then" does.
        QTest::newRow("and, engine entries skipped")
            << "volume up and how is the battery"
            << QJsonArray { entry("look at the screen", "the picture failed, trying again"),
                   entry("system volume_up", "Louder."), entry("NOTE", "you repeated yourself") }
            << json(R"([{"do":"system","action":"battery"}])");
        QTest::newRow("results told in the summary")
            << "ask me your name, then how is the battery"
            << QJsonArray { entry("asked: your name", "they said: Ada"), entry("THEY SAID WHILE YOU WORKED", "hurry"),
                   entry("system battery", "The battery is at 80 percent.") }
            << done("Done by the demo's rules: ask me your name, then how is the battery. You said: Ada. I also "
                    "heard: hurry. The battery is at 80 percent.",
                   true);
        // The "and" inside the quotes does not split the goal. There are two parts, so one
        // finished entry leads straight to pressing enter.
        QTest::newRow("quoted text is not split")
            << "type \"salt and pepper\" then press enter" << QJsonArray { entry("type", "done") }
            << json(R"([{"do":"cu","name":"key","input":{"text":"enter"}}])");
        QTest::newRow("quotes removed from typed text")
            << "type \"salt and pepper\" then press enter" << QJsonArray()
            << json(R"([{"do":"cu","name":"type","input":{"text":"salt and pepper"}}])");
        // The failure is recognised from the result text. The second part is not tried, and the
        // summary quotes the failed part with the reason, adding a full stop.
        QTest::newRow("a failed part ends the demo")
            << "open nosuchapp then type hi"
            << QJsonArray { entry("open_app nosuchapp", "I can't find an app called nosuchapp") }
            << done("The demo stopped at \"open nosuchapp\": I can't find an app called nosuchapp.", false);
        // The command's output is told as it came, with no full stop added after it.
        QTest::newRow("a command's output told in the summary")
            << "run uname -a" << QJsonArray { entry("run_command uname -a", "exit 0. Linux demo 6.1.0 x86_64") }
            << done("Done by the demo's rules: run uname -a. The command gave: exit 0. Linux demo 6.1.0 x86_64", true);
        // This result also contains the word "opened", but with "not" before it, so it must not be
        // taken for a success like "opened, the front app is now xterm".
        QTest::newRow("an address nothing opens ends the demo")
            << "go to example.com"
            << QJsonArray { entry("open_url https://example.com", "not opened: no app here would open it") }
            << done("The demo stopped at \"go to example.com\": not opened: no app here would open it.", false);
        // A person's refusal ends the goal just as an error does, with success set to false.
        QTest::newRow("a declined command ends the demo")
            << "run rm -rf /tmp/x"
            << QJsonArray { entry(
                   "run_command rm -rf /tmp/x", "the person did not press Run on the Mac. Did not run it") }
            << done("The demo stopped at \"run rm -rf /tmp/x\": the person did not press Run on the Mac. Did not "
                    "run it.",
                   false);
    }

    void oneTurn()
    {
        QFETCH(QString, goal);
        QFETCH(QJsonArray, history);
        QFETCH(QJsonArray, actions);
        // Catches a row whose expected JSON could not be parsed; otherwise it would match an empty
        // answer.
        QVERIFY(!actions.isEmpty());
        const QJsonArray answer = devserver::DemoPlanner::next(goal, history);
        // Compared as compact text, so a failure prints both sides readably. QJsonObject keeps its
        // keys sorted, so the order in which a row writes them doesn't matter.
        QCOMPARE(QJsonDocument(answer).toJson(QJsonDocument::Compact),
            QJsonDocument(actions).toJson(QJsonDocument::Compact));
    }

    // The named column is how the summary must begin. It quotes only the part that was not
    // understood, not the whole goal.
    void notUnderstoodListsWhatIs_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("named");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("free text") << "write my essay"
                                   << "I didn't understand \"write my essay\".";
        // The first part is valid, yet xterm is not opened: the whole goal is checked before its
        // first action is given out.
        QTest::newRow("one part of two") << "open xterm then make coffee"
                                         << "I didn't understand \"make coffee\".";
        QTest::newRow("click without numbers") << "click the button"
                                               << "I didn't understand \"click the button\".";
    }

    void notUnderstoodListsWhatIs()
    {
        QFETCH(QString, goal);
        QFETCH(QString, named);
        const QJsonArray answer = devserver::DemoPlanner::next(goal, QJsonArray());
        // The refusal must be the only action, with nothing to carry out beside it.
        QCOMPARE(answer.size(), 1);
        const QJsonObject done = answer.first().toObject();
        QCOMPARE(done.value("do").toString(), QStringLiteral("done"));
        // The fallback is true, so a missing "success" also fails this check.
        QCOMPARE(done.value("success").toBool(true), false);
        const QString summary = done.value("summary").toString();
        QVERIFY2(summary.startsWith(named), qPrintable(summary));
        QVERIFY(summary.endsWith(devserver::DemoPlanner::vocabulary()));
    }

    void tooManyPartsAreRefused()
    {
        QStringList parts;
        // 21 parts, one more than allowed. Each is valid by itself, so only their number can cause
        // the refusal.
        for (int i = 0; i < 21; ++i)
            parts.append(QStringLiteral("press enter"));
        const QJsonObject done = devserver::DemoPlanner::next(parts.join(" then "), QJsonArray()).first().toObject();
        QCOMPARE(done.value("do").toString(), QStringLiteral("done"));
        QCOMPARE(done.value("summary").toString(), QStringLiteral("The demo takes at most 20 parts at a time."));
    }

    void readsTheRequestBody()
    {
        // This form of next() takes the whole request and picks the goal and the history out of
        // it. The extra "where" must not disturb the answer.
        const QJsonObject request { { "goal", "mute" }, { "history", QJsonArray() }, { "where", "mac" } };
        QCOMPARE(devserver::DemoPlanner::next(request), json(R"([{"do":"system","action":"mute"}])"));
    }
};

VANTORO_TEST(DemoPlannerTest, QApplication)
#include "demo_planner_test.moc"
