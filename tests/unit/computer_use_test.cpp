/*
 * Runs the agent on scripted computer actions and checks the traces they leave: the history entry
 * in the next request, the events given to the fake poster, the pauses asked of the virtual clock
 * and what the person is shown. The fakes and the scripted answer are set before the task starts,
 * because the task begins to work through them at once. Tests that need a finished action go
 * through perform; those that must step in halfway, to answer a question or to stop, start the
 * task themselves and move the clock in small steps. No real time passes in the pauses, so even a
 * 30 s wait is checked by its recorded length.
 */
#include "EngineRig.h"
#include "TestRegistry.h"

#include <QtTest>

using platform::AccessibleNode;
using platform::FrontApplication;

namespace {

AccessibleNode titled(const QString& title)
{
    AccessibleNode node;
    node.role = QStringLiteral("AXButton");
    node.title = title;
    return node;
}

// Runs every pause that is due until the task waits for the step service again.
void settle(EngineRig& rig)
{
    while (rig.agent.running() && !rig.stepClient.waiting() && rig.clock.pendingCount() > 0)
        rig.clock.runPending(1);
}

// Performs one action in a local task; the history entry the service hears of.
agent::HistoryEntry perform(EngineRig& rig, const QJsonObject& action)
{
    rig.stepClient.answer(QJsonArray { action });
    rig.startTask();
    settle(rig);
    if (rig.stepClient.requests.size() < 2)
        return {};
    return rig.stepClient.requests[1].history.value(0);
}

// Drops the first space-separated field of a script line and keeps the rest when it begins with
// kind. The match is by prefix, so "press" finds "press left 1 14.0625,14.0625 [shift]", and a
// longer kind such as "key up 0" narrows the search.
QStringList events(const EngineRig& rig, const QString& kind)
{
    QStringList result;
    for (const QString& line : rig.platform.fakePoster.script) {
        const QString event = line.section(QLatin1Char(' '), 1);
        if (event.startsWith(kind))
            result.append(event);
    }
    return result;
}

} // namespace

class ComputerUseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Here done is the action as the history words it, result is what came of it, and line is the
    // step shown to the person. An empty line means that the step shows the done text itself, or,
    // for a failed action, that the step is not checked.
    void eachActionReportsExactly_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("line");
        const QJsonArray at { 512, 300 };
        QTest::newRow("left click") << cu("left_click", { { "coordinate", at } }) << "left_click [512,300] \"OK\""
                                    << "done"
                                    << "Clicked OK";
        QTest::newRow("double click") << cu("double_click", { { "coordinate", at } }) << "double_click [512,300] \"OK\""
                                      << "done"
                                      << "Double-clicked OK";
        // The person reads plain "Clicked" for triple and middle clicks; the exact kind is kept in
        // the history text.
        QTest::newRow("triple click") << cu("triple_click", { { "coordinate", at } }) << "triple_click [512,300] \"OK\""
                                      << "done"
                                      << "Clicked OK";
        QTest::newRow("right click") << cu("right_click", { { "coordinate", at } }) << "right_click [512,300] \"OK\""
                                     << "done"
                                     << "Right-clicked OK";
        QTest::newRow("middle click") << cu("middle_click", { { "coordinate", at } }) << "middle_click [512,300] \"OK\""
                                      << "done"
                                      << "Clicked OK";
        // The element under the pointer is named for clicks but not for a move, although the fake
        // offers "OK" here too.
        QTest::newRow("move") << cu("mouse_move", { { "coordinate", QJsonArray { 10, 20 } } }) << "mouse_move [10,20]"
                              << "done"
                              << "Moved the pointer";
        QTest::newRow("move without a point") << cu("mouse_move") << "mouse_move"
                                              << "no coordinate"
                                              << "";
        // One number is no point: it is treated just like a missing coordinate, and the history
        // text leaves it out.
        QTest::newRow("move with one number")
            << cu("mouse_move", { { "coordinate", QJsonArray { 10 } } }) << "mouse_move"
            << "no coordinate"
            << "";
        QTest::newRow("mouse down") << cu("left_mouse_down") << "left_mouse_down"
                                    << "done"
                                    << "";
        // The coordinate is accepted but not repeated in the history text, unlike that of a click.
        QTest::newRow("mouse up") << cu("left_mouse_up", { { "coordinate", at } }) << "left_mouse_up"
                                  << "done"
                                  << "";
        // Numbers after the second are ignored, so [30,40,99] is read as [30,40].
        QTest::newRow("drag") << cu("left_click_drag",
            { { "start_coordinate", QJsonArray { 10, 20 } }, { "coordinate", QJsonArray { 30, 40, 99 } } })
                              << "left_click_drag [10,20] to [30,40]"
                              << "done"
                              << "Dragged";
        // Without a start the drag begins where the pointer is, the same [497,320] that the cursor
        // row reports.
        QTest::newRow("drag from the pointer") << cu("left_click_drag", { { "coordinate", QJsonArray { 30, 40 } } })
                                               << "left_click_drag [497,320] to [30,40]"
                                               << "done"
                                               << "Dragged";
        QTest::newRow("drag without an end") << cu("left_click_drag") << "left_click_drag"
                                             << "no coordinate"
                                             << "";
        // With no arguments a scroll goes down by 3 lines.
        QTest::newRow("scroll") << cu("scroll") << "scroll down 3"
                                << "done"
                                << "Scrolled down";
        // The direction is matched without regard to case. The report keeps the 80 that was asked
        // for, while the posted event is limited to 50, as clampsAndDefaults checks.
        QTest::newRow("scroll up, 80") << cu("scroll", { { "scroll_direction", "UP" }, { "scroll_amount", 80 } })
                                       << "scroll up 80"
                                       << "done"
                                       << "Scrolled up";
        // Fractions are cut off, not rounded: 2.9 becomes 2.
        QTest::newRow("scroll 2.9") << cu("scroll", { { "scroll_amount", 2.9 } }) << "scroll down 2"
                                    << "done"
                                    << "Scrolled down";
        // The line break turns into a space, so that both texts stay on one line.
        QTest::newRow("type") << cu("type", { { "text", "hello\nworld" } }) << "type \"hello world\""
                              << "done"
                              << "Typed hello world";
        QTest::newRow("type a long text")
            << cu("type", { { "text", QString(70, 'x') } }) << "type \"" + QString(59, 'x') + "...\""
            << "done"
            << "Typed " + QString(27, 'x') + "...";
        QTest::newRow("key") << cu("key", { { "text", "cmd+shift+t" } }) << "key cmd+shift+t"
                             << "done"
                             << "Pressed cmd+shift+t";
        QTest::newRow("unknown key") << cu("key", { { "text", "foo" } }) << "key foo"
                                     << "I don't know that key"
                                     << "";
        QTest::newRow("hold key") << cu("hold_key", { { "text", "shift" } }) << "hold_key shift"
                                  << "done"
                                  << "Pressed shift";
        QTest::newRow("wait") << cu("wait", { { "duration", 2 } }) << "wait 2.0"
                              << "done"
                              << "";
        QTest::newRow("wait 1.5") << cu("wait", { { "duration", 1.5 } }) << "wait 1.5"
                                  << "done"
                                  << "";
        QTest::newRow("wait -5") << cu("wait", { { "duration", -5 } }) << "wait 0.0"
                                 << "done"
                                 << "";
        // For a wait the history shows the limited time, not the requested one: 45 becomes 30.0
        // and, in the row above, -5 becomes 0.0.
        QTest::newRow("wait 45") << cu("wait", { { "duration", 45 } }) << "wait 30.0"
                                 << "done"
                                 << "";
        // A duration that isn't a number falls back to 1 second, where a negative one goes to 0.
        QTest::newRow("wait, no number") << cu("wait", { { "duration", "soon" } }) << "wait 1.0"
                                         << "done"
                                         << "";
        QTest::newRow("screenshot") << cu("screenshot") << "screenshot"
                                    << "the next picture shows the screen now"
                                    << "";
        QTest::newRow("cursor") << cu("cursor_position") << "cursor_position"
                                << "the pointer is at [497,320]"
                                << "";
        // The region is reported in whole numbers, with 100.7 cut to 100.
        QTest::newRow("zoom") << cu("zoom", { { "region", QJsonArray { 100.7, 200, 300, 400 } } })
                              << "zoom [100, 200, 300, 400]"
                              << "the closer picture comes with the next turn"
                              << "";
        QTest::newRow("zoom, three numbers") << cu("zoom", { { "region", QJsonArray { 100, 200, 300 } } }) << "zoom"
                                             << "needs a region [x0,y0,x1,y1]"
                                             << "";
        // Entries that aren't numbers are skipped before counting, so these five entries still
        // give the four a region needs. The row above has only three and is refused.
        QTest::newRow("zoom, a word among numbers")
            << cu("zoom", { { "region", QJsonArray { 100, "x", 200, 300, 400 } } }) << "zoom [100, 200, 300, 400]"
            << "the closer picture comes with the next turn"
            << "";
        QTest::newRow("unknown name") << cu("fly") << "fly"
                                      << "I can't do that action"
                                      << "";
    }
    void eachActionReportsExactly()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, done);
        QFETCH(QString, result);
        QFETCH(QString, line);
        EngineRig rig(nullptr, false);
        // Set before perform, because the title is looked up while the action runs and ends up in
        // both the history text and the step line.
        rig.platform.fakeAccessibility.underPoint = { titled("OK") };
        const agent::HistoryEntry entry = perform(rig, action);
        QCOMPARE(entry.action, done);
        QCOMPARE(entry.result, result);
        // A result that begins with "done" or "the " counts as a success, which covers answers
        // such as "the pointer is at [497,320]". A new failure text that begins in one of these
        // ways would be taken for a success here.
        const bool failed = !result.startsWith("done") && !result.startsWith("the ");
        if (failed)
            return;
        QCOMPARE(rig.presenter.steps().value(0), line.isEmpty() ? done : line);
    }

    // Checks the limits by their effect: event is the beginning of a posted event, empty when the
    // action posts nothing to look for, and pause is a length in milliseconds that the clock must
    // have been asked for.
    void clampsAndDefaults_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("pause");
        // Scrolling down gives a negative first number and scrolling right a negative second one.
        // The amount is held between 1 and 50, so 80 gives -50 and 0 gives -1.
        QTest::newRow("80 lines scroll 50") << cu("scroll", { { "scroll_amount", 80 } }) << "scroll -50,0" << 400;
        QTest::newRow("0 lines scroll 1") << cu("scroll", { { "scroll_amount", 0 } }) << "scroll -1,0" << 400;
        QTest::newRow("right") << cu("scroll", { { "scroll_direction", "right" } }) << "scroll 0,-3" << 400;
        // A hold lasts between 30 ms and 10 s. Zero and negative durations get the 30 ms minimum,
        // but a missing one means 1 second, so "absent" and "0" must be kept apart.
        QTest::newRow("hold 25 s: 10 s") << cu("hold_key", { { "text", "a" }, { "duration", 25 } }) << "key up 0"
                                         << 10000;
        QTest::newRow("hold 0 s: 30 ms") << cu("hold_key", { { "text", "a" }, { "duration", 0 } }) << "key up 0" << 30;
        QTest::newRow("hold -2 s: 30 ms")
            << cu("hold_key", { { "text", "a" }, { "duration", -2 } }) << "key up 0" << 30;
        QTest::newRow("hold, no duration: 1 s") << cu("hold_key", { { "text", "a" } }) << "key up 0" << 1000;
        QTest::newRow("hold 2.5 s") << cu("hold_key", { { "text", "a" }, { "duration", 2.5 } }) << "key up 0" << 2500;
        QTest::newRow("wait 45 s: 30 s") << cu("wait", { { "duration", 45 } }) << "" << 30000;
        QTest::newRow("wait -5 s: 0") << cu("wait", { { "duration", -5 } }) << "" << 0;
        // 0.0005 s is half a millisecond and is cut to 0; the pause is still asked for, with
        // length 0.
        QTest::newRow("wait 0.0005 s: 0") << cu("wait", { { "duration", 0.0005 } }) << "" << 0;
    }
    void clampsAndDefaults()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, event);
        QFETCH(int, pause);
        EngineRig rig(nullptr, false);
        perform(rig, action);
        if (!event.isEmpty())
            QVERIFY2(!events(rig, event).isEmpty(), qPrintable(rig.platform.fakePoster.script.join('\n')));
        // The action is surrounded by other pauses of the task, so the list is searched for the
        // length and not compared as a whole.
        QVERIFY2(rig.clock.pauses().contains(pause), qPrintable(QString::number(rig.clock.pauses().size())));
    }

    // Each row gives a picture coordinate, the screen point that must be posted for it and the
    // coordinate the history must report.
    void pointsMapToTheScreenAndBack_data()
    {
        QTest::addColumn<QJsonArray>("coordinate");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("reported");
        // The fake display is 1440 x 900 points pictured 1024 wide: 1.40625 points a pixel.
        QTest::newRow("exact") << QJsonArray { 512, 300 } << "720,421.875"
                               << "[512,300]";
        // The fraction counts for the posted point but not for the report: 100.9 * 1.40625 =
        // 141.890625, while the history says 100.
        QTest::newRow("fractions truncate") << QJsonArray { 100.9, 7.5 } << "141.890625,10.546875"
                                            << "[100,7]";
        // A point outside is moved to the last one inside, 1439 on a display 1440 wide. Back in
        // the picture that is 1439 / 1.40625 = 1023.3, reported as 1023.
        QTest::newRow("past the right edge") << QJsonArray { 5000, 300 } << "1439,421.875"
                                             << "[1023,300]";
        QTest::newRow("left of the display") << QJsonArray { -40, -3 } << "0,0"
                                             << "[0,0]";
    }
    void pointsMapToTheScreenAndBack()
    {
        QFETCH(QJsonArray, coordinate);
        QFETCH(QString, posted);
        QFETCH(QString, reported);
        EngineRig rig(nullptr, false);
        const agent::HistoryEntry entry = perform(rig, cu("mouse_move", { { "coordinate", coordinate } }));
        QCOMPARE(entry.action, "mouse_move " + reported);
        // The whole list is compared, so a second move event would fail too. The empty brackets
        // say that no modifier is held.
        QCOMPARE(events(rig, "move"), QStringList { "move " + posted + " []" });
    }

    // A click's text field names the modifier keys to hold, joined by plus signs. Unknown pieces
    // are skipped without failing the click.
    void modifiersComeFromTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flags");
        QTest::newRow("shift") << "shift"
                               << "[shift]";
        QTest::newRow("an unknown piece is ignored") << "foo+cmd"
                                                     << "[cmd]";
        QTest::newRow("several") << "cmd+shift"
                                 << "[cmd+shift]";
        QTest::newRow("none") << ""
                              << "[]";
    }
    void modifiersComeFromTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, flags);
        EngineRig rig(nullptr, false);
        perform(rig, cu("left_click", { { "coordinate", QJsonArray { 10, 10 } }, { "text", text } }));
        // The picture point [10,10] lands at 10 * 1.40625 = 14.0625 on the screen, and the
        // modifiers follow in brackets.
        QCOMPARE(events(rig, "press"), QStringList { "press left 1 14.0625,14.0625 " + flags });
    }

    // One click must be visible in several places at once: a ripple and a flash in the glow, a tap
    // on the island and a status message to the web app.
    void aClickShowsItself()
    {
        EngineRig rig(nullptr, false);
        rig.platform.fakeAccessibility.underPoint = { titled("Open") };
        perform(rig, cu("left_click", { { "coordinate", QJsonArray { 512, 300 } } }));
        QCOMPARE(rig.glow.model().ripples().size(), 1);
        QCOMPARE(rig.island.tapTick(), 1);
        QVERIFY(rig.glow.model().flashAt() > 0);
        const QList<QJsonObject> statuses = ofType(rig.webApp.sent, "status");
        // Statuses of other phases are sent as well, so the acting one is searched for and not
        // expected at a fixed place.
        const auto acting = std::find_if(statuses.begin(), statuses.end(),
            [](const QJsonObject& s) { return s.value("phase").toString() == "acting"; });
        // A failed QVERIFY leaves the function, which keeps the lines below from reading through
        // the end iterator.
        QVERIFY(acting != statuses.end());
        QCOMPARE(acting->value("verb").toString(), QStringLiteral("Clicking"));
        QCOMPARE(acting->value("object").toString(), QStringLiteral("Open"));
    }

    // Whether a click asks first depends on both the button and the label. Left, double and triple
    // clicks ask when the label holds a risky word, and endings count: "Posted" and "Deletes" ask.
    // "Sender" is a different word and does not, and right and middle clicks go ahead even on
    // "Send Message" or "Pay".
    void risky_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("asks");
        QTest::newRow("left click on Send Message") << "left_click"
                                                    << "Send Message" << true;
        QTest::newRow("double click on Posted") << "double_click"
                                                << "Posted" << true;
        QTest::newRow("triple click on Deletes") << "triple_click"
                                                 << "Deletes" << true;
        QTest::newRow("right click on Send Message") << "right_click"
                                                     << "Send Message" << false;
        QTest::newRow("middle click on Pay") << "middle_click"
                                             << "Pay" << false;
        QTest::newRow("left click on Sender") << "left_click"
                                              << "Sender" << false;
    }
    void risky()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(bool, asks);
        EngineRig rig(nullptr, false);
        rig.platform.fakeAccessibility.underPoint = { titled(label) };
        rig.stepClient.answer(QJsonArray { cu(name, { { "coordinate", QJsonArray { 5, 5 } } }) });
        rig.startTask();
        // The clock is moved a little instead of settling the task, so that a question, if there
        // is one, is still open when the dialog is looked for.
        rig.clock.advance(0.2);
        QCOMPARE(rig.dialogFactory.last() != nullptr, asks);
    }

    // The button is the index pressed in the dialog: 0 allows the click, 1 refuses it.
    void aLocalConsent_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("Press") << 0 << "done";
        QTest::newRow("Don't Press") << 1 << "the person did not allow the click on the Mac. Did not click";
    }
    void aLocalConsent()
    {
        QFETCH(int, button);
        QFETCH(QString, result);
        EngineRig rig(nullptr, false);
        const QString label = QStringLiteral("Send the quarterly report to everyone in the finance department today!");
        // The cuts below depend on a label longer than both limits: the dialog title keeps 59
        // characters, and the question and the history text keep 39.
        QCOMPARE(label.size(), 70);
        rig.platform.fakeAccessibility.underPoint = { titled(label) };
        rig.stepClient.answer(QJsonArray { cu("left_click", { { "coordinate", QJsonArray { 5, 5 } } }) });
        rig.startTask();
        rig.clock.advance(0.15);
        // A task started on the computer asks in a dialog, and the web app gets a message that
        // points to it. Compare aRemoteConsent, where the question itself is sent and no dialog
        // opens.
        FakeModalDialog* dialog = rig.dialogFactory.last();
        QVERIFY(dialog);
        QCOMPARE(dialog->request.title, "Press " + label.left(59) + "... now?");
        QCOMPARE(dialog->request.info, QStringLiteral("Vantoro is about to press this button."));
        QCOMPARE(dialog->request.yes, QStringLiteral("Press"));
        QCOMPARE(dialog->request.no, QStringLiteral("Don't Press"));
        QCOMPARE(ofType(rig.webApp.sent, "ask").last().value("question").toString(),
            "Press \"" + label.left(39) + "...\" on your computer to go on.");
        // The button must stay untouched while the question is open. The same check after the
        // answer finds one press for yes and none for no.
        QVERIFY(events(rig, "press").isEmpty());

        dialog->press(button);
        settle(rig);
        // value() gives an empty entry when the second request never came, so the comparisons fail
        // without an index out of range.
        const agent::HistoryEntry entry = rig.stepClient.requests.value(1).history.value(0);
        QCOMPARE(entry.action, "left_click [5,5] \"" + label.left(39) + "...\"");
        QCOMPARE(entry.result, result);
        QCOMPARE(events(rig, "press").size(), button == 0 ? 1 : 0);
    }

    // The reply is free text: "yes, go" counts as a yes although more words follow.
    void aRemoteConsent_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("yes") << "yes, go"
                             << "done";
        QTest::newRow("no") << "no"
                            << "the person did not allow the click on the Mac. Did not click";
    }
    void aRemoteConsent()
    {
        QFETCH(QString, reply);
        QFETCH(QString, result);
        EngineRig rig(nullptr, false);
        // Two elements lie under the point; the question names the first, "Pay now".
        rig.platform.fakeAccessibility.underPoint = { titled("Pay now"), titled("Checkout") };
        rig.stepClient.answer(QJsonArray { cu("left_click", { { "coordinate", QJsonArray { 5, 5 } } }) });
        QList<QJsonObject> sent;
        // Messages of this task go to the callback, so the question is looked for in sent and not
        // in rig.webApp.sent. It is there when start returns, before the clock has moved.
        rig.agent.start("r1", nullptr, "pay", QString(), true, [&](const QJsonObject& m) { sent.append(m); });
        QCOMPARE(ofType(sent, "ask").value(0).value("question").toString(),
            QStringLiteral("On your computer, should I press \"Pay now\"? Say yes or no."));
        QVERIFY(!rig.dialogFactory.last());
        rig.agent.resolveAnswer(reply);
        settle(rig);
        QCOMPARE(rig.stepClient.requests.value(1).history.value(0).result, result);
    }

    void aStopDuringTheQuestionIsStopped()
    {
        EngineRig rig(nullptr, false);
        rig.platform.fakeAccessibility.underPoint = { titled("Delete") };
        rig.stepClient.answer(QJsonArray { cu("left_click", { { "coordinate", QJsonArray { 5, 5 } } }) });
        rig.startTask();
        // Brings the task up to its open question, so that the stop arrives while the task is
        // waiting for the person.
        rig.clock.advance(0.15);
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        // Checked without moving the clock again: the stop has to end the task at once, with the
        // question unanswered.
        QVERIFY(!rig.agent.running());
        QVERIFY(events(rig, "press").isEmpty());
    }

    // The rule is about what a key would enter, not about the action's name: a printable key and
    // space are refused just like typing, while cmd+v and tab go through because they type no
    // character themselves.
    void passwordFieldsGetNoTyping_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("result");
        const QString refusal = QStringLiteral("this is a password field: I never type there. The person must type it "
                                               "themselves");
        // The history says just "type", where other fields get the quoted text, so what was meant
        // for a password field is not sent on to the service.
        QTest::newRow("type") << cu("type", { { "text", "hunter2" } }) << "type"
                              << refusal + ", then say when they are done";
        QTest::newRow("a printable key") << cu("key", { { "text", "a" } }) << "key a" << refusal;
        QTest::newRow("space") << cu("hold_key", { { "text", "space" } }) << "key space" << refusal;
        QTest::newRow("paste is allowed") << cu("key", { { "text", "cmd+v" } }) << "key cmd+v"
                                          << "done";
        QTest::newRow("tab is allowed") << cu("key", { { "text", "tab" } }) << "key tab"
                                        << "done";
    }
    void passwordFieldsGetNoTyping()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, done);
        QFETCH(QString, result);
        EngineRig rig(nullptr, false);
        AccessibleNode secure;
        secure.role = QStringLiteral("AXTextField");
        // The role is the one an ordinary text field has; the subrole is what marks it as a
        // password field.
        secure.subrole = QStringLiteral("AXSecureTextField");
        rig.platform.fakeAccessibility.focused = secure;
        const agent::HistoryEntry entry = perform(rig, action);
        QCOMPARE(entry.action, done);
        QCOMPARE(entry.result, result);
        // A refusal must come before anything is posted, so the script is empty exactly when the
        // result isn't "done".
        QCOMPARE(rig.platform.fakePoster.script.isEmpty(), result != "done");
    }

    void typingShowsOnTheIslandAndStopsWithTheTask()
    {
        EngineRig rig(nullptr, false);
        rig.stepClient.answer(QJsonArray { cu("type", { { "text", "abcdef" } }) });
        rig.startTask();
        // Two steps of the clock leave the typing halfway, with three of the six characters
        // entered, so the stop falls between two characters.
        rig.clock.runPending(1);
        rig.clock.runPending(1);
        QCOMPARE(rig.island.typed(), QStringLiteral("abc"));
        QVERIFY(rig.island.typingOn());
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        settle(rig);
        // Still three after the stop: the rest of the text is dropped, and the poster is finished
        // one time.
        QCOMPARE(events(rig, "text down").size(), 3);
        QCOMPARE(events(rig, "finish").size(), 1);
    }

    // The person's Stop ends a long wait or a held key at once, and no key stays down.
    void aStopCutsLongPausesShort_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::newRow("wait 30 s") << cu("wait", { { "duration", 30 } });
        QTest::newRow("hold a key 10 s") << cu("hold_key", { { "text", "a" }, { "duration", 10 } });
        QTest::newRow("hold shift 10 s") << cu("hold_key", { { "text", "shift" }, { "duration", 10 } });
    }
    void aStopCutsLongPausesShort()
    {
        QFETCH(QJsonObject, action);
        EngineRig rig(nullptr, false);
        rig.stepClient.answer(QJsonArray { action });
        rig.startTask();
        const double started = rig.clock.now();
        // One second in, the action must still be going on; otherwise the checks after the stop
        // would prove nothing about cutting it short.
        rig.clock.advance(1);
        QVERIFY(rig.agent.running());
        rig.router.handle(rig.webApp, { { "type", "stop" } });
        settle(rig);
        QVERIFY(!rig.agent.running());
        // One second had passed before the stop, so the task has less than half a second of clock
        // time to end, even with 29 s of the wait left.
        QVERIFY2(rig.clock.now() - started < 1.5, qPrintable(QString::number(rig.clock.now() - started)));
        QCOMPARE(rig.webApp.sent.last().value("summary").toString(), QStringLiteral("Okay, I stopped."));
        // Characters may be posted as text events and keys as key events, so both kinds are added
        // up. For the plain wait both sides are 0.
        QCOMPARE(events(rig, "key down").size() + events(rig, "text down").size(),
            events(rig, "key up").size() + events(rig, "text up").size());
    }

    // Keys go where the focus is: when the person moves it, the host lets go.
    void typingStaysInItsWindow_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("typed");
        QTest::newRow("typing") << cu("type", { { "text", "abcdefgh" } })
                                << "the focused window changed while I typed: stopped after 3 characters" << 3;
        QTest::newRow("a held character") << cu("hold_key", { { "text", "a" }, { "duration", 5 } })
                                          << "the focused window changed while I held the key: let go of it early" << 1;
    }
    void typingStaysInItsWindow()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, result);
        QFETCH(int, typed);
        EngineRig rig(nullptr, false);
        const double started = rig.clock.now();
        // Plays the window that would receive the keys: number 1 at first, then 2 once three
        // characters are typed or half a second has passed. The first condition serves the typing
        // row; a held key adds nothing to the typed text, so that row needs the time.
        rig.platform.fakePoster.keyTargetIs = [&]() -> std::optional<quint64> {
            const bool moved = rig.island.typed().size() >= 3 || rig.clock.now() - started > 0.5;
            return moved ? 2 : 1;
        };
        const agent::HistoryEntry entry = perform(rig, action);
        QCOMPARE(entry.result, result);
        // Three of the eight characters went out before the change was noticed, and as many
        // releases must follow, so that nothing stays pressed in the old window.
        QCOMPARE(events(rig, "key down").size() + events(rig, "text down").size(), typed);
        QCOMPARE(events(rig, "key up").size() + events(rig, "text up").size(), typed);
        // The held key was asked for 5 s, so ending within 2 s shows that the window is checked
        // during the hold and not just before it.
        QVERIFY(rig.clock.now() - started < 2);
    }

    // The counterpart of typingStaysInItsWindow: here the change of window comes from a key the
    // host sent itself, so typing must carry on in the new window.
    void typingFollowsTheFocusOurOwnKeysMove()
    {
        EngineRig rig(nullptr, false);
        // Return moves the focus to the next window, as a dialog closing would.
        rig.platform.fakePoster.keyTargetIs
            = [&]() -> std::optional<quint64> { return rig.island.typed().contains('\n') ? 2 : 1; };
        const agent::HistoryEntry entry = perform(rig, cu("type", { { "text", "ab\ncd" } }));
        QCOMPARE(entry.result, QStringLiteral("done"));
        // The text has five characters, but the line break is not posted as text, which leaves a,
        // b, c and d.
        QCOMPARE(events(rig, "text down").size(), 4);
    }

    // After a key press the task waits 250 ms and then looks again every 180 ms until two pictures
    // agree. A still screen takes 250 + 180 = 430 ms, two changes take 250 + 3 * 180 = 790, and a
    // screen that never rests is given up after 250 + 12 * 180 = 2410.
    void settlingWaitsForAStillScreen_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("waitedMs");
        QTest::newRow("already still") << 0 << 430;
        QTest::newRow("still after two changes") << 2 << 790;
        QTest::newRow("never still") << 20 << 2410;
    }
    void settlingWaitsForAStillScreen()
    {
        QFETCH(int, changes);
        QFETCH(int, waitedMs);
        EngineRig rig(nullptr, false);
        QList<QByteArray> fingerprints;
        // Gives one picture more than there are changes. The fill value moves on by 40 and wraps
        // at 256, for example from 240 to 24, so neighbouring pictures always differ clearly.
        for (int i = 0; i <= changes; ++i)
            fingerprints.append(QByteArray(16000, char(i * 40 % 256)));
        rig.platform.fakeCapture.fingerprints = fingerprints;
        perform(rig, cu("key", { { "text", "return" } }));
        const QList<int> pauses = rig.clock.pauses();
        const int start = int(pauses.indexOf(250));
        // indexOf gives -1 when there was no such pause, which must not reach the loop below as an
        // index.
        QVERIFY(start >= 0);
        int waited = 0;
        // Adds up the unbroken run of settling pauses and stops at the first of another length, so
        // pauses from before and after don't count.
        for (int i = start; i < pauses.size() && (pauses[i] == 250 || pauses[i] == 180); ++i)
            waited += pauses[i];
        QCOMPARE(waited, waitedMs);
    }

    // The front application stays Mail and only its window title changes, which is enough for the
    // result to name what is in front now.
    void aClickThatOpensAWindowSaysWhatIsInFront()
    {
        EngineRig rig(nullptr, false);
        rig.platform.fakeAccessibility.front = FrontApplication { "Mail", QStringLiteral("Inbox") };
        rig.platform.fakeAccessibility.laterFronts = { FrontApplication { "Mail", QStringLiteral("New Message") } };
        const agent::HistoryEntry entry = perform(rig, cu("left_click", { { "coordinate", QJsonArray { 5, 5 } } }));
        QCOMPARE(entry.result, QStringLiteral("done; now in front: Mail: New Message"));
    }

    void aZoomTravelsWithTheNextRequest()
    {
        EngineRig rig(nullptr, false);
        // The corners are given right to left, 300 before 100, and must be passed on in that
        // order. The capture gets the exact 200.9, while the region in the request is cut to 200.
        perform(rig, cu("zoom", { { "region", QJsonArray { 300, 200.9, 100, 400 } } }));
        QCOMPARE(rig.platform.fakeCapture.zoomRegions.value(0), QRectF(QPointF(300, 200.9), QPointF(100, 400)));
        const std::optional<QJsonObject> zoom = rig.stepClient.requests.value(1).zoom;
        QVERIFY(zoom);
        QCOMPARE(zoom->value("region").toArray(), QJsonArray({ 300, 200, 100, 400 }));
        QCOMPARE(zoom->value("image").toString(), QStringLiteral("Y2xvc2Vy"));

        // A fresh rig, so that its requests and history start empty. With no closer picture to
        // give, the zoom must fail in words and the next request must go out without one.
        EngineRig failing(nullptr, false);
        failing.platform.fakeCapture.closer.reset();
        const agent::HistoryEntry entry = perform(failing, cu("zoom", { { "region", QJsonArray { 1, 2, 3, 4 } } }));
        QCOMPARE(entry.result, QStringLiteral("could not take the closer picture"));
        // An absent request would have no zoom either, but the comparison above already needs the
        // second request to exist, since perform returns an empty entry without it.
        QVERIFY(!failing.stepClient.requests.value(1).zoom);
    }
};

VANTORO_TEST(ComputerUseTest, QApplication)
#include "computer_use_test.moc"
