/*
 * Checks the island's model on its own: the size it reports for each situation, the state and text
 * it derives, and the timers that end calls, finished tasks and icon flights. A test drives the
 * model through task and call methods, moves a virtual clock by hand and reads the properties
 * straight back, with no event loop turn between. The fake workspace supplies the application in
 * front, the icons and the reduced motion setting. Tick counters tell how often a reaction or
 * launch was triggered.
 */
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeWorkspace.h"
#include "ui/island/IslandModel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QUrl kWebApp(QStringLiteral("https://app.vantoro.example/app"));

// The model is held by pointer so that the workspace can be filled before it is built, and so that
// a test can replace it. It is declared last and therefore destroyed before the clock and
// workspace it was given.
struct Island {
    core::VirtualClock clock;
    platform::fake::FakeWorkspace workspace;
    std::unique_ptr<ui::IslandModel> model;

    Island()
    {
        // Registers one browser as an opener of the web app's address; this has to precede the
        // model's construction for the model to find it there.
        workspace.openers.insert(kWebApp.toString(), { QStringLiteral("chromium.desktop") });
        model = std::make_unique<ui::IslandModel>(clock, workspace, kWebApp);
    }
};

QImage picture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    // A QImage made from a size has uninitialised pixels, so it is filled before use.
    image.fill(Qt::white);
    return image;
}

} // namespace

class IslandModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Heights are written as sums where the parts matter. With no question text one line of 21 is
    // still counted, giving 38 + 14 + 21 + 26 + 56 = 155; 400 characters count as five lines,
    // giving 239.
    void size_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("hidden") << "hidden" << QSizeF(150, 30);
        QTest::newRow("hidden in a notch") << "hidden notch" << QSizeF(200, 32);
        QTest::newRow("open working, bare") << "working" << QSizeF(380, 128);
        // Three steps add 22 * 3 + 10 = 76 to the bare 128, making 204; the square picture and the
        // typing row together account for the remaining 253.75.
        QTest::newRow("open working, 3 steps, picture, typing") << "working full" << QSizeF(380, 457.75);
        QTest::newRow("open working, 7 steps count as 5") << "working 7 steps" << QSizeF(380, 128 + 22 * 5 + 10);
        QTest::newRow("asking, short") << "asking short" << QSizeF(380, 38 + 14 + 21 + 26 + 56);
        QTest::newRow("asking, 400 characters is 5 lines") << "asking long" << QSizeF(380, 38 + 14 + 21 * 5 + 26 + 56);
        QTest::newRow("done, 39 characters is 2 lines") << "done" << QSizeF(380, 38 + 12 + 40 + 18);
        QTest::newRow("small, call without words") << "small" << QSizeF(240, 38);
        QTest::newRow("call showing words") << "words" << QSizeF(340, 68);
        // 41 characters count as two lines once the call is opened, so the height is 38 + 10 + 38
        // + 16 = 102. Unopened, a call with words has a height of 68.
        QTest::newRow("call opened") << "call open" << QSizeF(340, 38 + 10 + 19 * 2 + 16);
        QTest::newRow("stopped is small") << "stopped" << QSizeF(240, 38);
    }
    void size()
    {
        QFETCH(QString, situation);
        QFETCH(QSizeF, expected);
        // The plain "hidden" row matches no branch below and measures a fresh model. A misspelt
        // situation would do the same, so a new row needs its own branch unless it starts with
        // "working".
        Island island;
        ui::IslandModel& m = *island.model;
        if (situation == "hidden notch") {
            m.setNotchW(200);
            m.setNotchH(32);
        } else if (situation.startsWith("working")) {
            m.taskStart();
            if (situation == "working full") {
                for (int i = 0; i < 3; ++i)
                    m.beginStep(QStringLiteral("step %1").arg(i));
                m.setThumb(picture());
                m.setTypingOn(true);
            } else if (situation == "working 7 steps") {
                for (int i = 0; i < 7; ++i)
                    m.beginStep(QStringLiteral("step %1").arg(i));
            }
            m.refresh();
        } else if (situation == "asking short") {
            m.taskStart();
            m.ask("");
        } else if (situation == "asking long") {
            m.taskStart();
            m.ask(QString(400, 'q'));
        } else if (situation == "done") {
            m.taskStart();
            m.taskEnd(QString(39, 's'), true);
        } else if (situation == "small") {
            m.call(true, "listening", "");
        } else if (situation == "words") {
            m.call(true, "speaking", "hello");
        } else if (situation == "call open") {
            m.call(true, "speaking", QString(41, 'w'));
            m.setOpen(true);
            m.refresh();
        } else if (situation == "stopped") {
            // The order matters: taskEnd() alone gives the taller done layout, and the stopped()
            // after it brings the island back to 240 x 38.
            m.taskStart();
            m.taskEnd("Okay, I stopped.", true);
            m.stopped();
        }
        QCOMPARE(m.size(), expected);
    }

    void taskStartResetsAndOpens()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        m.taskStart();
        // Leaves a step, a question and a launch behind, so the second taskStart() has something
        // to clear.
        m.beginStep("a");
        m.ask("Which?");
        m.launch(picture());
        m.taskStart();
        QVERIFY(m.taskActive() && m.open() && m.visible());
        QCOMPARE(m.verb(), QStringLiteral("Getting ready"));
        QCOMPARE(m.taskPhase(), QStringLiteral("looking"));
        QVERIFY(m.steps().isEmpty());
        QVERIFY(m.question().isEmpty());
        QCOMPARE(m.launchTick(), 1); // ticks are never reset
        QCOMPARE(m.doing(), QStringLiteral("Getting ready"));
        QCOMPARE(m.state(), ui::IslandState::working);
    }

    void stepsKeepTheNewestEight()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        m.taskStart();
        // Nine steps against a limit of eight: s1 drops out and s2 to s9 remain. Beginning a step
        // also marks the one before it as done, which leaves only s9 unfinished.
        for (int i = 1; i <= 9; ++i) {
            island.clock.advance(1);
            m.beginStep(QStringLiteral("s%1").arg(i));
        }
        QCOMPARE(m.steps().size(), 8);
        QCOMPARE(m.steps().first().text, QStringLiteral("s2"));
        for (int i = 0; i < 7; ++i)
            QVERIFY(m.steps()[i].done);
        QVERIFY(!m.steps().last().done);

        island.clock.advance(1);
        m.stepDone();
        const double firstTime = m.steps().last().doneAt;
        island.clock.advance(1);
        // A second stepDone() must not move the time of a step that is already done.
        m.stepDone();
        QCOMPARE(m.steps().last().doneAt, firstTime);
        // If s9 began at time 9, the two advances since then make it 11 now, and s8 carries 11 - 2
        // = 9.
        QCOMPARE(m.steps()[6].doneAt, island.clock.now() - 2); // marked when s9 began
    }

    void scrollSlidesTheNextPicture_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QSizeF>("slide");
        QTest::newRow("up") << "up" << QSizeF(0, -12);
        QTest::newRow("down") << "down" << QSizeF(0, 12);
        QTest::newRow("left") << "left" << QSizeF(-12, 0);
        QTest::newRow("right") << "right" << QSizeF(12, 0);
        // An unknown direction is treated like "down" and is not ignored.
        QTest::newRow("anything else") << "sideways" << QSizeF(0, 12);
    }
    void scrollSlidesTheNextPicture()
    {
        QFETCH(QString, direction);
        QFETCH(QSizeF, slide);
        Island island;
        ui::IslandModel& m = *island.model;
        m.taskStart();
        // A scroll only stores the offset as pending. The next screenshot moves it into slide(),
        // clears the pending value, raises the tick and records the time, so the offset applies to
        // one picture.
        m.scrolled(direction);
        QCOMPARE(m.slide(), QSizeF(0, 0));
        m.screenshotTaken();
        QCOMPARE(m.slide(), slide);
        QCOMPARE(m.pendingSlide(), QSizeF(0, 0));
        QCOMPARE(m.shotTick(), 1);
        QCOMPARE(m.shotAt(), island.clock.now());
    }

    void endedTaskHidesAfterSixSecondsUnlessANewOneStarts()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        m.taskStart();
        m.beginStep("a");
        m.taskEnd("All done.", true);
        QCOMPARE(m.line(), QStringLiteral("All done."));
        QVERIFY(m.steps().last().done);
        QCOMPARE(m.state(), ui::IslandState::done);
        island.clock.advance(5.9);
        QVERIFY(m.visible());
        // The hide is due at exactly six seconds, and reaching that time is enough to run it.
        island.clock.advance(0.1);
        QVERIFY(!m.visible() && !m.taskActive() && !m.open());

        m.taskStart();
        m.taskEnd("Failed.", false);
        QCOMPARE(m.state(), ui::IslandState::error);
        island.clock.advance(3);
        // Starting at three seconds must cancel the pending hide; otherwise it would close the new
        // task three seconds in, well within the ten that follow.
        m.taskStart();
        island.clock.advance(10);
        QVERIFY(m.visible() && m.open() && m.taskActive());
    }

    void taskEndOutsideATaskChangesNothing()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        m.taskEnd("ignored", false);
        QVERIFY(m.summary().isEmpty());
        // Success is true by default, so the false passed to the rejected call would show up here.
        QVERIFY(m.success());
        QCOMPARE(m.taskPhase(), QStringLiteral("looking"));
    }

    void endingsPlayTheirReactions()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        m.taskStart();
        m.setTypingOn(true);
        // Three endings in a row, each raising a counter of its own by one; afterwards typing is
        // off and the island is closed.
        m.finished(true);
        m.finished(false);
        m.stopped();
        QCOMPARE(m.bounceTick(), 1);
        QCOMPARE(m.shakeTick(), 1);
        QCOMPARE(m.squeezeTick(), 1);
        QVERIFY(!m.typingOn());
        QVERIFY(!m.open());
    }

    void callLineLastsFifteenSecondsAfterTheLastUpdate()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        m.call(true, "speaking", "one");
        QVERIFY(m.visible());
        QVERIFY(m.showsWords());
        QCOMPARE(m.state(), ui::IslandState::speaking);
        island.clock.advance(10);
        // The update at 10 seconds restarts the fifteen, moving the end from 15 to 25. The line is
        // therefore still there at 20 and gone at 25, while the phase keeps its last value.
        m.call(true, "muted", "two");
        island.clock.advance(10);
        QVERIFY(m.callOn());
        QCOMPARE(m.line(), QStringLiteral("two"));
        island.clock.advance(5);
        QVERIFY(!m.callOn());
        QVERIFY(m.callText().isEmpty());
        QVERIFY(!m.visible());
        QCOMPARE(m.callPhase(), QStringLiteral("muted"));

        m.call(true, "thinking", "x");
        // Ending a call clears the text and ignores the phase and words passed along with it.
        m.call(false, "speaking", "ignored");
        QVERIFY(m.callText().isEmpty());
        QCOMPARE(m.callPhase(), QStringLiteral("thinking"));
        QVERIFY(!m.visible());
    }

    void aBrowserInFrontHidesTheCall()
    {
        Island island;
        island.workspace.activate("Chromium", "chromium.desktop");
        // Rebuilt after the browser came to the front, so the new model has to notice it at
        // construction without waiting for a later activation.
        island.model = std::make_unique<ui::IslandModel>(island.clock, island.workspace, kWebApp);
        ui::IslandModel& m = *island.model;
        QVERIFY(m.browserInFront());
        QVERIFY(m.browsers().contains("com.apple.Safari"));
        m.call(true, "listening", "hi");
        QVERIFY(!m.visible());
        // The call is not repeated: changing the application in front is enough to show or hide
        // it. Firefox counts as a browser although the fixture registers only Chromium as an
        // opener.
        island.workspace.activate("Files", "org.example.Files");
        QVERIFY(m.visible());
        island.workspace.activate("Firefox", "org.mozilla.firefox");
        QVERIFY(!m.visible());

        m.taskStart(); // a task always shows
        QVERIFY(m.visible());
    }

    void launchMovesTheIconIntoTheHeader_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("delay");
        QTest::newRow("motion") << false << 0.85;
        QTest::newRow("reduced motion") << true << 0.15;
    }
    void launchMovesTheIconIntoTheHeader()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(double, delay);
        Island island;
        // Set after the model was built, so the model has to read the setting at launch for the
        // shorter delay to apply.
        island.workspace.reduce = reduceMotion;
        ui::IslandModel& m = *island.model;
        m.taskStart();
        m.setLaunchIsLink(true);
        m.openedApp("Files", QStringLiteral("/usr/share/applications/files.desktop"));
        QVERIFY(!m.launchIsLink());
        QCOMPARE(m.launchTick(), 1);
        QVERIFY(!m.launchIcon().isNull());
        island.clock.advance(delay - 0.01);
        QVERIFY(!m.iconInHeader());
        island.clock.advance(0.01);
        QVERIFY(m.iconInHeader());

        // With no path for the application the generic icon is used, and the new launch takes the
        // previous icon out of the header.
        m.openedApp("Something", std::nullopt);
        QCOMPARE(m.launchIcon(), island.workspace.genericApplicationIcon());
        QVERIFY(!m.iconInHeader());
        m.taskStart(); // cancels the flight
        // Gives a flight that was not cancelled the chance to land, which would put the icon in
        // the header and fail the check below.
        island.clock.runPending();
        QVERIFY(!m.iconInHeader());
    }

    void derivedText()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        m.taskStart();
        m.setVerb("");
        m.setObject("  ");
        QCOMPARE(m.doing(), QStringLiteral("Getting ready"));
        // Leading white space is dropped but trailing white space stays, so the tab disappears
        // while the space and newline after "Files" survive. A blank verb and object together fall
        // back to "Getting ready".
        m.setVerb("\tOpening");
        m.setObject("Files \n");
        QCOMPARE(m.doing(), QStringLiteral("Opening Files \n"));
        m.setTaskPhase("thinking");
        QCOMPARE(m.state(), ui::IslandState::thinking);
        QCOMPARE(ui::color(ui::IslandState::asking), QColor(255, 138, 61));
    }

    void observersHearEveryChange()
    {
        Island island;
        ui::IslandModel& m = *island.model;
        QSignalSpy spy(&m, &ui::IslandModel::changed);
        m.setTypingOn(false); // unchanged: silent
        QCOMPARE(spy.count(), 0);
        m.addTapTick();
        QCOMPARE(spy.count(), 1);
        // refresh() signals even though no field was changed. Signals arrive one by one during the
        // call, which is why the spy needs no event loop; merging them into one sync per turn is
        // left to the controller.
        m.refresh();
        QCOMPARE(spy.count(), 2);
    }
};

VANTORO_TEST(IslandModelTest, QApplication)
#include "island_model_test.moc"
