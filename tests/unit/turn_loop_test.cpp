/*
 * Drives the agent's turn loop through EngineRig and checks what reaches the web app, the island,
 * the glow and the step service. Each turn takes a picture, sends a step request with the history
 * so far, and performs the returned batch in order; the results go into the next request. Answers
 * given before startTask are used up in turn, and once they run out the request stays open and the
 * task keeps running. An answer given later goes to the open request at once. Waits go through
 * rig.clock, which a test moves with advance or runPending.
 */
#include "EngineRig.h"

#include "TestRegistry.h"
#include "agent/AgentError.h"

#include <QtTest>

namespace {

// Keeps the order of the list, which matters because the engine performs a batch from front to
// back and may drop its tail.
QJsonArray batch(std::initializer_list<QJsonObject> actions)
{
    QJsonArray result;
    for (const QJsonObject& action : actions)
        result.append(action);
    return result;
}

// An event as a line: its kind and what it carries that the test needs.
QString eventLine(const agent::TaskEvent& event)
{
    // The return type is spelled out because the branches yield different types. The branches must
    // be if constexpr, since members such as shot or step exist only on some kinds. A kind without
    // a branch becomes "other", so an unexpected event still shows up in a compared list.
    return std::visit(
        [](const auto& e) -> QString {
            using Kind = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Kind, agent::TaskStarted>)
                return "started " + e.id;
            else if constexpr (std::is_same_v<Kind, agent::TurnsBegan>)
                return "turns";
            else if constexpr (std::is_same_v<Kind, agent::Looking>)
                return "looking";
            else if constexpr (std::is_same_v<Kind, agent::PictureTaken>)
                return QStringLiteral("picture %1x%2").arg(e.shot.w).arg(e.shot.h);
            else if constexpr (std::is_same_v<Kind, agent::Thinking>)
                return "thinking";
            else if constexpr (std::is_same_v<Kind, agent::StepCounted>)
                return QStringLiteral("step %1").arg(e.step);
            else if constexpr (std::is_same_v<Kind, agent::StepDone>)
                return "done " + e.shown.value_or("(failed)");
            else if constexpr (std::is_same_v<Kind, agent::TaskFinished>)
                return "finished " + e.end.text;
            else
                return "other";
        },
        event);
}

int countEntries(const agent::History& history, const QString& action)
{
    // The cast gives a plain int, because QCOMPARE wants both sides to have the same type and the
    // callers compare with int literals.
    return int(std::count_if(history.begin(), history.end(), [&](const auto& e) { return e.action == action; }));
}

} // namespace

class TurnLoopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptedTaskSpeaksTheVocabulary()
    {
        EngineRig rig;
        rig.stepClient.answer(batch({ cu("left_click"), cu("type") }));
        rig.stepClient.answer(batch({ act("done", { { "summary", "All set." } }) }));
        // Both answers are already queued, so the whole task runs inside this call and the checks
        // below need no waiting.
        rig.startTask("t1");

        const QList<QJsonObject>& sent = rig.webApp.sent;
        // Two turns give two looking and thinking pairs. The done action then yields a closing
        // status followed by the done message, in that order.
        QCOMPARE(shape(sent),
            QStringList(
                { "status:looking", "status:thinking", "status:looking", "status:thinking", "status:done", "done" }));
        for (const QJsonObject& message : sent)
            QCOMPARE(message.value("id").toString(), QStringLiteral("t1"));
        QCOMPARE(sent[0].value("verb").toString(), QStringLiteral("Looking"));
        QCOMPARE(sent[0].value("object").toString(), QStringLiteral("at the screen"));
        QCOMPARE(sent[0].value("app").toString(), QStringLiteral("Files"));
        QCOMPARE(sent[0].value("step").toInt(), 0);
        QCOMPARE(sent[1].value("verb").toString(), QStringLiteral("Thinking"));
        QCOMPARE(sent[1].value("object").toString(), QString());
        // This status opens the second turn, after the two actions of the first batch were
        // counted. The done action adds no step, so the closing status also says 2.
        QCOMPARE(sent[2].value("step").toInt(), 2);
        QVERIFY(!sent[1].contains("steps") && !sent[1].contains("thumb")); // local tasks get neither
        const QJsonObject closing = sent[4];
        QCOMPARE(closing.value("verb").toString(), QStringLiteral("Done"));
        QCOMPARE(closing.value("object").toString(), QString());
        QCOMPARE(closing.value("step").toInt(), 2);
        QCOMPARE(sent[5].value("summary").toString(), QStringLiteral("All set."));
        QCOMPARE(sent[5].value("success").toBool(), true);

        // The second request tells the service what the first batch did.
        QCOMPARE(rig.stepClient.requests.size(), 2);
        const agent::History& history = rig.stepClient.requests[1].history;
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0], (agent::HistoryEntry { "cu left_click", "done" }));
        QCOMPARE(rig.stepClient.requests[0].pic.w, 1024);
        QCOMPARE(rig.stepClient.requests[0].goal, QStringLiteral("do the thing"));

        QVERIFY(!rig.agent.running());
        // Two pictures were taken but the display was chosen once, so a task stays on the display
        // it started with.
        QCOMPARE(rig.platform.fakeCapture.displayChoices, 1);
        // The overlays start on the pointer's monitor, then stay where the pictures come from.
        const QRectF pictured(
            0, 0, platform::fake::FakeCapture::kDisplayWidth, platform::fake::FakeCapture::kDisplayHeight);
        QCOMPARE(rig.followed, (QList<std::optional<QRectF>> { std::nullopt, pictured, pictured }));
        QCOMPARE(rig.island.summary(), QStringLiteral("All set."));
        QCOMPARE(rig.island.bounceTick(), 1);
        QCOMPARE(rig.glow.model().mode(), ui::GlowMode::done);
        // The last fade goes to fully transparent, so the glow does not stay on the screen after
        // the task.
        QCOMPARE(rig.glowWindow.fades.last().alpha, 0.0);
        QCOMPARE(rig.glowWindow.fades.last().seconds, 1.1);
    }

    void theEngineReportsWhatHappensInOrder()
    {
        EngineRig rig;
        QStringList seen;
        // Connected before startTask because the events are emitted during that call; a later
        // connection would miss them.
        QObject::connect(
            &rig.agent, &agent::Agent::happened, [&](const agent::TaskEvent& event) { seen.append(eventLine(event)); });
        // The third field of a result is the line to show. Action b fails and has none, which
        // eventLine prints as "(failed)".
        rig.performer.rule = [](const agent::Action& action) {
            return ScriptedPerformer::name(action) == "b" ? agent::StepResult::failure("b", "no coordinate")
                                                          : agent::StepResult { "a", "done", "Did a", false, {} };
        };
        rig.stepClient.answer(batch({ cu("a"), cu("b") }));
        rig.stepClient.answer(batch({ act("done", { { "summary", "All set." } }) }));
        rig.startTask("t7");
        // value(0) gives a default request when none was sent, where [0] would read past the end
        // of the list.
        const platform::Shot shot = rig.stepClient.requests.value(0).pic;
        QVERIFY(shot.w > 0);
        const QString picture = QStringLiteral("picture %1x%2").arg(shot.w).arg(shot.h);
        // Each action is counted before its result is reported, and a failed one counts too: b is
        // step 2. The failure does not end the task; it leads to a new picture and a new request.
        QCOMPARE(seen,
            QStringList({ "started t7", "turns", "looking", picture, "thinking", "step 1", "done Did a", "step 2",
                "done (failed)", "looking", picture, "thinking", "finished All set." }));
    }

    // The island shows the pixels the picture was made from: no decoding on the main thread.
    void theIslandShowsEachPictureAsTaken()
    {
        EngineRig rig;
        QList<QSize> shown;
        QObject::connect(&rig.agent, &agent::Agent::happened, [&](const agent::TaskEvent& event) {
            if (const auto* taken = std::get_if<agent::PictureTaken>(&event)) {
                // This holds only if the island received the picture before this handler ran. On a
                // mismatch the macro leaves just the lambda, though the test is still marked as
                // failed.
                QCOMPARE(rig.island.thumb(), taken->shot.image);
                shown.append(rig.island.thumb().size());
            }
        });
        rig.stepClient.answer(batch({ act("done", { { "summary", "All set." } }) }));
        rig.startTask("t8");
        // Comparing the list also proves that the handler ran exactly once; without it, a missing
        // event would pass unnoticed.
        QCOMPARE(shown, (QList<QSize> { QSize(1024, 640) }));
    }

    void remoteStatusCarriesStepsAndOneThumbPerPicture()
    {
        EngineRig rig;
        QList<QJsonObject> sent;
        QJsonArray ten;
        for (int i = 1; i <= 10; ++i)
            ten.append(cu(QStringLiteral("step%1").arg(i)));
        // Only one answer is queued, so after the ten actions the task waits in its second turn,
        // and the checks can look at a remote task in progress.
        rig.stepClient.answer(ten);
        rig.router.handleRemote({ { "type", "task" }, { "id", "r1" }, { "goal", "remote goal" } },
            [&](const QJsonObject& m) { sent.append(m); });
        QVERIFY(rig.agent.running());
        QVERIFY(rig.agent.remote());

        // The order is looking, thinking, looking, thinking. Each picture is taken between the
        // two, so the thumbnail travels with the thinking status.
        const QList<QJsonObject> statuses = ofType(sent, "status");
        QVERIFY(!statuses[0].contains("thumb")); // before the first picture
        QVERIFY(statuses[1].contains("thumb")); // the first status after it
        QVERIFY(!statuses[1].value("thumb").toString().isEmpty());
        QVERIFY(!statuses[2].contains("thumb")); // once only
        QVERIFY(statuses[3].contains("thumb")); // next picture

        const QJsonArray steps = statuses[2].value("steps").toArray();
        // Ten steps were done but the status carries only the newest eight, so the list starts at
        // step3.
        QCOMPARE(steps.size(), 8);
        QCOMPARE(steps.first().toString(), QStringLiteral("cu step3"));
        QCOMPARE(steps.last().toString(), QStringLiteral("cu step10"));

        // This answer goes to the request that is still open and ends the task, so the last status
        // is the closing one.
        rig.stepClient.answer(batch({ act("done") }));
        const QJsonObject closing = ofType(sent, "status").last();
        QVERIFY(!closing.contains("steps") && !closing.contains("thumb"));
    }

    void stepTextIsShortenedAndPrefersTheLine_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        const QString sixty(60, 'x');
        QTest::newRow("60 unchanged") << sixty << QString() << sixty;
        // The cut works as in text::shorten: 61 characters become 59 and three dots, while 60 stay
        // whole.
        QTest::newRow("61 cut") << sixty + "y" << QString() << QString(59, 'x') + "...";
        QTest::newRow("line wins") << "clicked"
                                   << "I clicked Send."
                                   << "I clicked Send.";
        QTest::newRow("line breaks") << "a\nb" << QString() << "a b";
    }
    void stepTextIsShortenedAndPrefersTheLine()
    {
        QFETCH(QString, action);
        QFETCH(QString, line);
        QFETCH(QString, shown);
        EngineRig rig;
        rig.performer.rule = [&](const agent::Action&) {
            agent::StepResult r { action, "done", std::nullopt, false, std::nullopt };
            // An empty column means the step has no line. The field then stays nullopt and the
            // action text is shown instead.
            if (!line.isEmpty())
                r.line = line;
            return r;
        };
        rig.stepClient.answer(batch({ cu("x") }));
        rig.startTask();
        QCOMPARE(rig.presenter.steps(), QStringList({ shown }));
    }

    void permissionWaitSaysOnceAndGoesOnWhenGranted()
    {
        EngineRig rig;
        rig.platform.fakePermissions.screen = false;
        rig.startTask();
        // One entry means the setup window was asked for once, although the permission is checked
        // again and again during the wait.
        QCOMPARE(rig.setup.shows, QList<bool>({ true }));
        QCOMPARE(shape(rig.webApp.sent), QStringList({ "say" }));
        QCOMPARE(rig.webApp.sent[0].value("line").toString(),
            QStringLiteral("I need your okay on the computer first. Turn on Vantoro in the window that just opened, "
                           "and I'll carry on."));
        QCOMPARE(rig.webApp.sent[0].value("id").toString(), QStringLiteral("t1"));

        // Five more waits pass with the permission still off, and no picture or request may go out
        // yet.
        rig.clock.advance(5);
        QVERIFY(rig.stepClient.requests.isEmpty());
        rig.platform.fakePermissions.screen = true;
        // The next check finds the permission granted and the task goes on by itself, without a
        // new task message.
        rig.clock.advance(1);
        QCOMPARE(rig.stepClient.requests.size(), 1);
        // Round brackets make this six entries of 1000, not a list holding 6 and 1000. They are
        // the five waits before the grant and the one that ended with it.
        QCOMPARE(rig.clock.pauses(), QList<int>(6, 1000));
        QCOMPARE(rig.island.taskActive(), true);
    }

    void permissionWaitGivesUp_data()
    {
        QTest::addColumn<bool>("accessibility");
        QTest::addColumn<bool>("screen");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("message");
        QTest::newRow("accessibility off")
            << false << true << false
            << "Accessibility is still off, so I can't use your computer yet. Turn it on in "
               "the setup window and ask me again.";
        // With both permissions off, only accessibility is named, so the message matches that of
        // the row above.
        QTest::newRow("both off names accessibility")
            << false << false << false
            << "Accessibility is still off, so I can't use your computer yet. Turn "
               "it on in the setup window and ask me again.";
        QTest::newRow("screen off, remote")
            << true << false << true
            << "Screen Recording is still off: Vantoro can't read this display. Restart Vantoro, then ask me again.";
    }
    void permissionWaitGivesUp()
    {
        QFETCH(bool, accessibility);
        QFETCH(bool, screen);
        QFETCH(bool, remote);
        QFETCH(QString, message);
        EngineRig rig;
        rig.platform.fakePermissions.accessibility = accessibility;
        rig.platform.fakePermissions.screen = screen;
        QList<QJsonObject> sent;
        if (remote)
            rig.router.handleRemote(
                { { "type", "task" }, { "id", "r" }, { "goal", "g" } }, [&](const QJsonObject& m) { sent.append(m); });
        else
            rig.startTask();
        rig.clock.runPending();
        if (!remote)
            sent = rig.webApp.sent;

        // The task gives up after 240 pauses; at the 1000 ms a pause seen in the test above, that
        // is four minutes.
        QCOMPARE(rig.clock.pauses().size(), 240);
        // There is no looking or thinking status, because the wait comes before the first turn.
        QCOMPARE(shape(sent), QStringList({ "say", "status:error", "error" }));
        if (remote)
            QVERIFY(sent[0].value("line").toString().startsWith("Vantoro on your computer needs its permissions"));
        QCOMPARE(sent[2].value("message").toString(), message);
        QVERIFY(rig.stepClient.requests.isEmpty());
        QVERIFY(!rig.agent.running());
    }

    void fourthFailedPictureEndsTheTask()
    {
        EngineRig rig;
        rig.platform.fakeCapture.failNext(1);
        rig.startTask();
        rig.clock.runPending(); // the 0.6 s pause after the failure
        QCOMPARE(rig.stepClient.requests.size(), 1);
        // The failed try is put into the history, so the service learns of it with the first
        // request that has a picture.
        QCOMPARE(rig.stepClient.requests[0].history,
            agent::History({ { "look at the screen", "the picture failed, trying again" } }));

        // With the earlier one this makes four failures. The good picture in between does not
        // reset the count, or the task would go on after these three.
        rig.platform.fakeCapture.failNext(3);
        // An empty answer performs nothing and starts the next turn at once, which runs into the
        // first of these failures.
        rig.stepClient.answer({});
        rig.clock.runPending();
        // Four failures give only three pauses, because the fourth ends the task instead of
        // waiting to try again.
        QCOMPARE(rig.clock.pauses().count(600), 3);
        // One failed, one good and three failed pictures make five.
        QCOMPARE(rig.platform.fakeCapture.shotsTaken, 5);
        QCOMPARE(shape(rig.webApp.sent).mid(rig.webApp.sent.size() - 2), QStringList({ "status:error", "error" }));
        QCOMPARE(rig.webApp.sent.last().value("message").toString(),
            QStringLiteral("I can't see the screen. Choose Set Up Permissions in the Vantoro menu to see what's "
                           "missing."));
        QCOMPARE(rig.island.shakeTick(), 1);
        QCOMPARE(rig.glow.model().mode(), ui::GlowMode::error);
    }

    void stepServiceFailures_data()
    {
        QTest::addColumn<bool>("agentError");
        QTest::addColumn<QString>("message");
        QTest::newRow("service error") << true << "The service is busy. Try again in a minute.";
        QTest::newRow("anything else") << false << "Something went wrong on my side. Ask me again.";
    }
    void stepServiceFailures()
    {
        QFETCH(bool, agentError);
        QFETCH(QString, message);
        EngineRig rig;
        // The callback throws in place of an answer. The text of an AgentError is passed on to the
        // person, while any other exception is replaced by a general sentence, so "socket
        // exploded" never shows.
        rig.stepClient.failNextWith([&] {
            if (agentError)
                throw agent::AgentError(message);
            throw std::runtime_error("socket exploded");
        });
        rig.startTask();
        // The failure comes after the thinking status, and the closing status still goes out
        // before the error message.
        QCOMPARE(shape(rig.webApp.sent), QStringList({ "status:looking", "status:thinking", "status:error", "error" }));
        QCOMPARE(rig.webApp.sent.last().value("message").toString(), message);
        QCOMPARE(rig.webApp.sent[2].value("verb").toString(), QStringLiteral("Error"));
    }

    void the300thActionRunsAndThe301stEndsTheTask()
    {
        EngineRig rig;
        QJsonArray many;
        // Five more than needed, so the batch does not simply run out at the limit.
        for (int i = 0; i < 305; ++i)
            many.append(cu(QStringLiteral("n%1").arg(i)));
        rig.stepClient.answer(many);
        rig.startTask();
        // The count goes up before the limit is checked: action 301 is counted but not performed.
        // That is why 300 were performed while the closing status below says step 301.
        QCOMPARE(rig.performer.performed.size(), 300);
        const QList<QJsonObject>& sent = rig.webApp.sent;
        QCOMPARE(sent.last().value("summary").toString(), QStringLiteral("That took too many steps, so I stopped."));
        QCOMPARE(sent.last().value("success").toBool(), false);
        QCOMPARE(sent[sent.size() - 2].value("phase").toString(), QStringLiteral("error"));
        QCOMPARE(sent[sent.size() - 2].value("verb").toString(), QStringLiteral("Couldn't finish"));
        QCOMPARE(sent[sent.size() - 2].value("step").toInt(), 301);
    }

    void repeatedStepIsNudgedOnceThenEnds()
    {
        EngineRig rig;
        int n = 0;
        rig.performer.rule = [&](const agent::Action&) {
            ++n;
            // The numbers differ each time, as in "click at [100,-1]" and then "click at
            // [200,-2]", yet the loop must treat these as the same step.
            return agent::StepResult { QStringLiteral("click at [%1,%2]").arg(n * 100).arg(-n), "done", std::nullopt,
                false, std::nullopt };
        };
        rig.stepClient.answer(batch({ cu("a"), cu("a"), cu("a") }));
        rig.startTask();
        // The third repeat does not end the task yet; the engine asks for another step, with the
        // warning in the history.
        QVERIFY(rig.stepClient.waiting());
        const agent::History& history = rig.stepClient.requests[1].history;
        QCOMPARE(countEntries(history, "NOTE"), 1);
        // The note comes last, after the three results it speaks of.
        QCOMPARE(history.last().action, QStringLiteral("NOTE"));
        QVERIFY(history.last().result.startsWith("you did the same step three times and nothing changed"));

        // Counting starts afresh after the note: these are repeats one and two, and the single
        // action that follows is the third, which ends the task.
        rig.stepClient.answer(batch({ cu("a"), cu("a") }));
        QVERIFY(rig.agent.running()); // two more are not yet three
        rig.stepClient.answer(batch({ cu("a") }));
        QVERIFY(!rig.agent.running());
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(),
            QStringLiteral("Sorry, I kept trying the same step and nothing changed. Tell me what you see, or "
                           "what to do instead."));
        QCOMPARE(rig.webApp.sent.last().value("success").toBool(), false);
    }

    void differentResultsAreNotARepeat()
    {
        EngineRig rig;
        int n = 0;
        rig.performer.rule = [&](const agent::Action&) {
            // The action text is the same but the result changes, and that alone keeps the four
            // steps from counting as a repeat.
            return agent::StepResult { "click", QStringLiteral("result %1").arg(++n), std::nullopt, false,
                std::nullopt };
        };
        rig.stepClient.answer(batch({ cu("a"), cu("a"), cu("a"), cu("a") }));
        rig.startTask();
        QCOMPARE(countEntries(rig.stepClient.requests[1].history, "NOTE"), 0);
    }

    void failedActionDropsTheRestOfTheBatch()
    {
        EngineRig rig;
        rig.performer.rule = [](const agent::Action& action) {
            const QString name = ScriptedPerformer::name(action);
            if (name == "b")
                return agent::StepResult::failure("b", "no coordinate");
            return agent::StepResult { name, "done", std::nullopt, false, std::nullopt };
        };
        // The failure of b drops c, since the rest of a batch was planned on the belief that b
        // would work.
        rig.stepClient.answer(batch({ cu("a"), cu("b"), cu("c") }));
        rig.startTask();
        QCOMPARE(rig.performer.performed.size(), 2);
        // Only steps that worked are shown, whereas the history below also holds the failure so
        // that the service can react to it.
        QCOMPARE(rig.presenter.steps(), QStringList({ "a" }));
        QCOMPARE(rig.stepClient.requests[1].history, agent::History({ { "a", "done" }, { "b", "no coordinate" } }));
        QCOMPARE(rig.island.steps().size(), 0); // the real actions announce steps; stepDone alone adds none
    }

    void actionCanEndTheTask()
    {
        EngineRig rig;
        rig.performer.rule = [](const agent::Action&) {
            // The last field, when set, ends the task with that text as its summary. The second
            // action of the batch is then never performed, and the task counts as a success.
            return agent::StepResult { "ran it", "done", std::nullopt, false, QStringLiteral("The command ran.") };
        };
        rig.stepClient.answer(batch({ cu("a"), cu("never") }));
        rig.startTask();
        QCOMPARE(rig.performer.performed.size(), 1);
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("The command ran."));
        QCOMPARE(rig.webApp.sent.last().value("success").toBool(), true);
    }

    void doneDefaults_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("verb");
        QTest::newRow("bare") << act("done") << "Done." << true << "done"
                              << "Done";
        QTest::newRow("unsuccessful") << act("done", { { "success", false }, { "summary", "Could not." } })
                                      << "Could not." << false << "error"
                                      << "Couldn't finish";
        // Wrongly typed fields count as missing: the text "no" is not a false, so success stays
        // true, and the number 5 gives way to "Done."
        QTest::newRow("wrong types default")
            << act("done", { { "success", "no" }, { "summary", 5 } }) << "Done." << true << "done"
            << "Done";
    }
    void doneDefaults()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, summary);
        QFETCH(bool, success);
        QFETCH(QString, phase);
        QFETCH(QString, verb);
        EngineRig rig;
        rig.stepClient.answer(batch({ action }));
        rig.startTask();
        const QList<QJsonObject>& sent = rig.webApp.sent;
        QCOMPARE(sent.last().value("summary").toString(), summary);
        QCOMPARE(sent.last().value("success").toBool(), success);
        // The closing status comes just before the done message, so it is the second to last.
        QCOMPARE(sent[sent.size() - 2].value("phase").toString(), phase);
        QCOMPARE(sent[sent.size() - 2].value("verb").toString(), verb);
        QCOMPARE(rig.glow.model().mode(), success ? ui::GlowMode::done : ui::GlowMode::error);
    }

    void notesDeferDoneAndReachTheNextRequest()
    {
        EngineRig rig;
        // No answer is queued, so the request stays open and both notes arrive while the service
        // is still thinking.
        rig.startTask();
        rig.router.handle(rig.webApp, { { "type", "note" }, { "id", "t1" }, { "text", "use the blue one" } });
        rig.router.handle(rig.webApp, { { "type", "note" }, { "id", "t1" }, { "text", "and hurry" } });
        // The answer was made without knowledge of the notes, so its done must not end the task;
        // the action after it is dropped as well.
        rig.stepClient.answer(batch({ act("done"), cu("never") }));
        QVERIFY(rig.agent.running());
        QVERIFY(rig.performer.performed.isEmpty());

        const agent::StepRequest& next = rig.stepClient.requests[1];
        // Both notes become a single history entry, joined by a slash. The same text also goes
        // into answers with its own prefix.
        QCOMPARE(next.history, agent::History({ { "THEY SAID WHILE YOU WORKED", "use the blue one / and hurry" } }));
        QCOMPARE(next.answers, QStringList({ "(while working) use the blue one / and hurry" }));

        // No new note has come in since the last request, so this time done ends the task.
        rig.stepClient.answer(batch({ act("done") }));
        QVERIFY(!rig.agent.running());
    }

    void notesAreKeptWithinBounds()
    {
        EngineRig rig;
        rig.startTask();
        // The leading number tells the notes apart after the cut: note 10 is kept as "10" followed
        // by 1998 letters.
        const auto note = [](int i) { return QString::number(i) + QString(10000, 'n'); };
        for (int i = 0; i < 30; ++i)
            rig.router.handle(rig.webApp, { { "type", "note" }, { "id", "t1" }, { "text", note(i) } });
        rig.stepClient.answer(batch({ act("done") }));
        // The newest 20, each its first 2000 characters.
        QStringList kept;
        // Of the notes 0 to 29, the first ten are dropped to keep the newest 20.
        for (int i = 10; i < 30; ++i)
            kept.append(note(i).left(agent::Agent::kLongestSaying));
        const agent::StepRequest& next = rig.stepClient.requests[1];
        QCOMPARE(next.history.last().result, kept.join(" / "));
        QCOMPARE(next.answers, QStringList({ "(while working) " + kept.join(" / ") }));
    }

    void emptyAnswerStartsTheNextTurnAtOnce()
    {
        EngineRig rig;
        rig.startTask();
        rig.stepClient.answer({});
        QCOMPARE(rig.stepClient.requests.size(), 2);
        // Only a failed picture or a missing permission leads to a pause in these tests; an empty
        // batch does not.
        QVERIFY(rig.clock.pauses().isEmpty());
    }

    void historyKeepsTheLast60()
    {
        EngineRig rig;
        rig.startTask();
        // Seven turns of ten make 70 entries. The oldest ten fall out, which leaves n10 to n69 in
        // the eighth request.
        for (int turn = 0; turn < 7; ++turn) {
            QJsonArray ten;
            for (int i = 0; i < 10; ++i)
                ten.append(cu(QStringLiteral("n%1").arg(turn * 10 + i)));
            rig.stepClient.answer(ten);
        }
        const agent::History& history = rig.stepClient.requests.last().history;
        QCOMPARE(history.size(), 60);
        QCOMPARE(history.first().action, QStringLiteral("cu n10"));
        QCOMPARE(history.last().action, QStringLiteral("cu n69"));
    }

    void goalAndContextAreCut()
    {
        EngineRig rig;
        rig.router.handle(rig.webApp,
            { { "type", "task" }, { "id", "t" }, { "goal", QString(100000, 'g') }, { "context", QString(700, 'c') } });
        // The two limits differ: the goal keeps its first 1000 characters and the context its
        // first 600.
        QCOMPARE(rig.stepClient.requests[0].goal, QString(1000, 'g'));
        QCOMPARE(rig.stepClient.requests[0].context, QString(600, 'c'));
    }

    void stopWhileTheServiceThinksPerformsNothing()
    {
        EngineRig rig;
        rig.startTask();
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        // A stop does not end the task while a request is out. It takes effect when the answer
        // arrives, and the actions in that answer are thrown away.
        QVERIFY(rig.agent.running()); // the request is still out
        rig.stepClient.answer(batch({ cu("a") }));
        QVERIFY(rig.performer.performed.isEmpty());
        // The first two messages are the looking and thinking of the only turn. A stop closes with
        // the phase done, and only the verb and the summary tell it from a finished task.
        QCOMPARE(shape(rig.webApp.sent).mid(2), QStringList({ "status:done", "done" }));
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
        QCOMPARE(rig.webApp.sent[2].value("verb").toString(), QStringLiteral("Stopped"));
        QCOMPARE(rig.island.squeezeTick(), 1);
        QCOMPARE(rig.glow.model().mode(), ui::GlowMode::calm);
    }

    void stopBetweenActionsSkipsTheRest()
    {
        EngineRig rig;
        // The stop arrives while a is being performed. That action still completes, and the stop
        // is noticed before b begins.
        rig.performer.beforeResult = [&](const agent::Action&) { rig.island.onStop(); }; // the island's stop button
        rig.stepClient.answer(batch({ cu("a"), cu("b") }));
        rig.startTask();
        QCOMPARE(rig.performer.performed.size(), 1);
        QVERIFY(!rig.agent.running());
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
    }

    void stopDuringPauses_data()
    {
        QTest::addColumn<bool>("permissionWait");
        QTest::newRow("permission wait") << true;
        QTest::newRow("after a failed picture") << false;
    }
    void stopDuringPauses()
    {
        QFETCH(bool, permissionWait);
        EngineRig rig;
        // Either setting leaves the task inside a pause when startTask returns: waiting for the
        // permission, or waiting to try the picture again.
        if (permissionWait)
            rig.platform.fakePermissions.accessibility = false;
        else
            rig.platform.fakeCapture.failNext(1);
        rig.startTask();
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        // Lets the pending pause run out. The task must end here and not go on to another check or
        // picture.
        rig.clock.runPending();
        QVERIFY(!rig.agent.running());
        QVERIFY(rig.stepClient.requests.isEmpty());
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
        // Exactly one done message: the stop and the end of the pause must not both finish the
        // task.
        QCOMPARE(ofType(rig.webApp.sent, "done").size(), 1);
    }

    void aFaultyPerformerStillEndsTheTask()
    {
        EngineRig rig;
        // The exception comes out of the performer, not the step service, yet it must end the task
        // with the same general message and not leave it running.
        rig.performer.beforeResult = [](const agent::Action&) { throw std::logic_error("bug"); };
        rig.stepClient.answer(batch({ cu("a") }));
        rig.startTask();
        QVERIFY(!rig.agent.running());
        QCOMPARE(rig.webApp.sent.last().value("message").toString(),
            QStringLiteral("Something went wrong on my side. Ask me again."));
    }

    void unknownActionsFailInTheEnginesOwnDispatch()
    {
        // These arguments let the actions reach the engine's own dispatch and not the scripted
        // performer, which accepts any name.
        EngineRig rig(nullptr, false);
        rig.stepClient.answer(batch({ act("teleport"), cu("left_click") }));
        rig.startTask();
        // An unknown action is an ordinary failed step: the task goes on, and the second request
        // tells the service what went wrong.
        QCOMPARE(rig.stepClient.requests.size(), 2);
        const agent::History& history = rig.stepClient.requests[1].history;
        QCOMPARE(history.size(), 1); // the failure dropped the rest of the batch
        QCOMPARE(history[0].action, QStringLiteral("teleport"));
        QCOMPARE(history[0].result, QStringLiteral("I don't know that action"));
    }
};

VANTORO_TEST(TurnLoopTest, QApplication)
#include "turn_loop_test.moc"
