#include "EngineRig.h"

#include "TestRegistry.h"
#include "agent/YesNo.h"

#include <QtTest>

namespace {

QJsonArray one(const QJsonObject& action)
{
    return QJsonArray { action };
}

// An action that needs the person's consent on this computer before it acts.
class ConsentPerformer final : public agent::ActionPerformer {
public:
    explicit ConsentPerformer(agent::Agent& agent)
        : agent_(agent)
    {
    }
    QCoro::Task<agent::StepResult> perform(agent::Action) override
    {
        const bool allowed = co_await agent_.confirmOnMac("Shall I press Send?", "Press Send?", "It sends the mail.",
            QStringLiteral("rm -rf build"), "Press", "Don't");
        answers.append(allowed);
        co_return agent::StepResult { "press Send", allowed ? "done" : "not allowed", std::nullopt, !allowed,
            std::nullopt };
    }
    QList<bool> answers;

private:
    agent::Agent& agent_;
};

QCoro::Task<> callConfirm(agent::Agent& agent, QString question, std::optional<bool>& out)
{
    out = co_await agent.confirmInCall(question);
}

} // namespace

class AskingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yesAndNoPatterns_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("no");
        QTest::newRow("yes") << "yes" << true << false;
        QTest::newRow("YES with spaces") << "  YES \n" << true << false;
        QTest::newRow("yes, comma") << "Yes, send it" << true << false;
        QTest::newRow("yes-hyphen") << "yes-please" << true << false;
        QTest::newRow("go ahead") << "Go ahead and do it" << true << false;
        QTest::newRow("please do") << "please do" << true << false;
        QTest::newRow("haa") << "haa" << true << false;
        QTest::newRow("okay") << "okay then" << true << false;
        QTest::newRow("yesterday is neither") << "yesterday" << false << false;
        QTest::newRow("okapi is neither") << "okapi" << false << false;
        QTest::newRow("no") << "No" << false << true;
        QTest::newRow("nope") << "nope." << false << true;
        QTest::newRow("don't") << "DON'T do that" << false << true;
        QTest::newRow("do not") << "do not" << false << true;
        QTest::newRow("stop") << "Stop!" << false << true;
        QTest::newRow("never mind") << "never mind" << false << true;
        QTest::newRow("nothing is neither") << "nothing" << false << false;
        QTest::newRow("notes is neither") << "notes first" << false << false;
        QTest::newRow("change request") << "make it blue" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("yes later in text") << "I think yes" << false << false;
    }
    void yesAndNoPatterns()
    {
        QFETCH(QString, reply);
        QFETCH(bool, yes);
        QFETCH(bool, no);
        QCOMPARE(agent::isYes(reply), yes);
        QCOMPARE(agent::isNo(reply), no);
    }

    void askActionCarriesTheReplyToTheService()
    {
        EngineRig rig;
        rig.stepClient.answer(one(act("ask", { { "question", "Which file?" } })));
        rig.startTask();
        QCOMPARE(shape(rig.webApp.sent).mid(2), QStringList({ "status:asking", "ask" }));
        const QJsonObject asking = rig.webApp.sent[2];
        QCOMPARE(asking.value("verb").toString(), QStringLiteral("Asking you"));
        QCOMPARE(asking.value("object").toString(), QString());
        QCOMPARE(rig.webApp.sent[3].value("question").toString(), QStringLiteral("Which file?"));
        QCOMPARE(rig.island.question(), QStringLiteral("Which file?"));
        QCOMPARE(rig.island.state(), ui::IslandState::asking);
        QCOMPARE(rig.island.jiggleTick(), 1);
        QCOMPARE(rig.glow.model().mode(), ui::GlowMode::calm);

        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t1" }, { "text", "the red one" } });
        QCOMPARE(shape(rig.webApp.sent).mid(4, 2), QStringList({ "status:thinking", "status:looking" }));
        const agent::StepRequest& next = rig.stepClient.requests[1];
        QCOMPARE(next.history, agent::History({ { "asked: Which file?", "they said: the red one" } }));
        QCOMPARE(next.answers, QStringList({ "Which file? -> the red one" }));
        QCOMPARE(rig.glow.model().mode(), ui::GlowMode::thinking);
    }

    void answersAreKeptWithinBounds()
    {
        EngineRig rig;
        rig.stepClient.answer(one(act("ask", { { "question", "Question 0?" } })));
        rig.startTask();
        const auto reply = [](int i) { return QString::number(i) + QString(3000, 'a'); };
        for (int i = 0; i <= agent::Agent::kMostAnswers; ++i) {
            rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t1" }, { "text", reply(i) } });
            rig.stepClient.answer(one(act("ask", { { "question", QStringLiteral("Question %1?").arg(i + 1) } })));
        }
        // The newest 100 answers, each reply its first 2000 characters.
        const QStringList answers = rig.stepClient.requests.last().answers;
        QCOMPARE(answers.size(), agent::Agent::kMostAnswers);
        QCOMPARE(answers.first(), "Question 1? -> " + reply(1).left(agent::Agent::kLongestSaying));
        QCOMPARE(answers.last(), "Question 100? -> " + reply(100).left(agent::Agent::kLongestSaying));
    }

    void confirmActionReadsTheReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("ends");
        QTest::newRow("yes") << "Yes, send it"
                             << "they said yes: do it now" << false;
        QTest::newRow("no") << "no thanks"
                            << "they said no: do not do it" << true;
        QTest::newRow("change") << "make it blue"
                                << "they want a change first: make it blue. Make it, then confirm again" << false;
        QTest::newRow("empty") << ""
                               << "they want a change first: . Make it, then confirm again" << false;
    }
    void confirmActionReadsTheReply()
    {
        QFETCH(QString, reply);
        QFETCH(QString, result);
        QFETCH(bool, ends);
        EngineRig rig;
        rig.stepClient.answer(QJsonArray { act("confirm", { { "question", "Send it?" } }), act("cu") });
        rig.startTask();
        QJsonObject answer { { "type", "answer" }, { "id", "t1" } };
        if (!reply.isEmpty())
            answer.insert("text", reply);
        rig.router.handle(rig.webApp, answer);

        QVERIFY(rig.performer.performed.isEmpty()); // the rest of the batch waits for a fresh picture
        if (ends) {
            QVERIFY(!rig.agent.running());
            QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I didn't do that."));
            QCOMPARE(rig.webApp.sent.last().value("success").toBool(), true);
            return;
        }
        QCOMPARE(rig.stepClient.requests.size(), 2);
        QCOMPARE(rig.stepClient.requests[1].history, agent::History({ { "asked to confirm: Send it?", result } }));
    }

    void unansweredQuestionEndsAfter90Seconds()
    {
        EngineRig rig;
        rig.stepClient.answer(one(act("ask", { { "question", "Which?" } })));
        rig.startTask();
        rig.clock.advance(89);
        QVERIFY(rig.agent.running());
        rig.clock.advance(1);
        QVERIFY(!rig.agent.running());
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(),
            QStringLiteral("I didn't hear back, so I'll leave it there."));
        QCOMPARE(rig.webApp.sent.last().value("success").toBool(), true);

        const qsizetype count = rig.webApp.sent.size();
        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t1" }, { "text", "late" } });
        QCOMPARE(rig.webApp.sent.size(), count);
    }

    void stopDuringAQuestionEndsAtOnce()
    {
        EngineRig rig;
        rig.stepClient.answer(one(act("ask", { { "question", "Which?" } })));
        rig.startTask();
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        QVERIFY(!rig.agent.running());
        QCOMPARE(shape(rig.webApp.sent).mid(4), QStringList({ "status:done", "done" }));
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
        rig.clock.runPending(); // the cancelled 90 s timer does nothing
        QCOMPARE(ofType(rig.webApp.sent, "done").size(), 1);
    }

    void confirmInCallIsTrueOnlyForYes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes") << "sure" << true;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("other") << "maybe later" << false;
        QTest::newRow("silence") << QString() << false;
    }
    void confirmInCallIsTrueOnlyForYes()
    {
        QFETCH(QString, reply);
        QFETCH(bool, expected);
        EngineRig rig;
        rig.startTask();
        std::optional<bool> result;
        callConfirm(rig.agent, "Pay now?", result);
        QCOMPARE(rig.webApp.sent.last().value("question").toString(), QStringLiteral("Pay now?"));
        if (reply.isNull())
            rig.clock.advance(90);
        else
            rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t1" }, { "text", reply } });
        QCOMPARE(result, std::optional<bool>(expected));
        if (!reply.isNull())
            QCOMPARE(rig.webApp.sent.last().value("phase").toString(), QStringLiteral("thinking"));
    }

    void confirmOnMacShowsADialog_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("first button") << 0 << true;
        QTest::newRow("second button") << 1 << false;
    }
    void confirmOnMacShowsADialog()
    {
        QFETCH(int, button);
        QFETCH(bool, allowed);
        EngineRig rig;
        ConsentPerformer consent(rig.agent);
        rig.agent.setPerformer(consent);
        rig.stepClient.answer(one(act("cu")));
        rig.startTask();

        QCOMPARE(shape(rig.webApp.sent).mid(2), QStringList({ "status:asking", "ask" }));
        QCOMPARE(rig.webApp.sent[2].value("verb").toString(), QStringLiteral("Waiting for you"));
        QCOMPARE(rig.webApp.sent[2].value("object").toString(), QStringLiteral("on the computer"));
        QCOMPARE(rig.webApp.sent[3].value("question").toString(), QStringLiteral("Shall I press Send?"));
        QCOMPARE(rig.island.question(), QStringLiteral("Waiting for you on the computer: Shall I press Send?"));
        QVERIFY(!rig.dialogFactory.last()); // 0.15 s first

        rig.clock.advance(0.15);
        FakeModalDialog* dialog = rig.dialogFactory.last();
        QVERIFY(dialog && dialog->isOpen);
        QVERIFY(rig.dialogs.open());
        QCOMPARE(dialog->request.title, QStringLiteral("Press Send?"));
        QCOMPARE(dialog->request.command, std::optional<QString>("rm -rf build"));
        QVERIFY(dialog->request.noIsDefault);

        // An "answer" does not decide a dialog on this computer.
        rig.router.handle(rig.webApp, { { "type", "answer" }, { "id", "t1" }, { "text", "yes" } });
        QVERIFY(consent.answers.isEmpty());

        dialog->press(button);
        QCOMPARE(consent.answers, QList<bool>({ allowed }));
        QVERIFY(!rig.dialogs.open());
        QCOMPARE(rig.webApp.sent[4].value("phase").toString(), QStringLiteral("thinking"));
    }

    void stopClosesTheDialogAsDeclined()
    {
        EngineRig rig;
        ConsentPerformer consent(rig.agent);
        rig.agent.setPerformer(consent);
        rig.stepClient.answer(one(act("cu")));
        rig.startTask();
        rig.clock.advance(0.15);
        QVERIFY(rig.dialogs.open());

        rig.router.handle(rig.webApp, { { "type", "stop" } });
        QVERIFY(!rig.dialogs.open());
        QCOMPARE(consent.answers, QList<bool>({ false }));
        QVERIFY(!rig.agent.running());
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
    }

    void stopBeforeTheDialogShowsSkipsIt()
    {
        EngineRig rig;
        ConsentPerformer consent(rig.agent);
        rig.agent.setPerformer(consent);
        rig.stepClient.answer(one(act("cu")));
        rig.startTask();
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        rig.clock.advance(0.15);
        QVERIFY(!rig.dialogFactory.last());
        QCOMPARE(consent.answers, QList<bool>({ false }));
        QVERIFY(!rig.agent.running());
    }

    void unattendedDialogClosesAfter120Seconds()
    {
        EngineRig rig;
        ConsentPerformer consent(rig.agent);
        rig.agent.setPerformer(consent);
        rig.stepClient.answer(one(act("cu")));
        rig.startTask();
        rig.clock.advance(0.15);
        rig.clock.advance(119.9);
        QVERIFY(consent.answers.isEmpty());
        rig.clock.advance(0.2);
        QCOMPARE(consent.answers, QList<bool>({ false }));
        QVERIFY(!rig.dialogs.open());
        QVERIFY(rig.agent.running()); // a declined consent is a failed action, not the end
    }
};

VANTORO_TEST(AskingTest, QApplication)
#include "asking_test.moc"
