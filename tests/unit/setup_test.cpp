/*
 * Drives the permission setup with a virtual clock, fake permissions and a surface that only
 * writes down its calls. Showing the setup starts a poll that refreshes the permissions once a
 * second; the model takes over what it finds, and the window closes shortly after the last missing
 * permission arrives. Tests change the fake, advance the clock and compare the recorded calls and
 * counters. Others build the real widget on the same setup and compare its visible texts, or press
 * its buttons. As time moves only through the clock, the exact delays can be checked without
 * waiting.
 */
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakePermissions.h"
#include "ui/setup/Setup.h"
#include "ui/setup/SetupTexts.h"
#include "ui/setup/SetupWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using platform::AccessibilityAccess;
using platform::ScreenAccess;

namespace {

// Stands in for the window and keeps the calls in order, so a test can check both what happened
// and what came last.
struct RecordingSurface final : ui::SetupSurface {
    void present(bool firstMissing) override { calls.append(firstMissing ? "present first missing" : "present"); }
    void conceal() override { calls.append("conceal"); }
    void moveToLeftSide() override { calls.append("move left"); }
    QStringList calls;
};

// Everything a setup needs, wired together. The setup must stay the last member: it is built with
// references to the clock and the permissions, and its callbacks write to the counters, so all of
// these have to exist before it and outlive it. The callbacks also hold the rig's own address, so
// a rig must stay where it was made.
struct SetupRig {
    core::VirtualClock clock;
    platform::fake::FakePermissions permissions;
    int surfacesMade = 0;
    // Null until the setup first asks for a surface. The setup owns the object; this pointer only
    // looks at it.
    RecordingSurface* surface = nullptr;
    int restarts = 0;
    ui::Setup setup { clock, permissions,
        [this](ui::Setup&) {
            ++surfacesMade;
            auto made = std::make_unique<RecordingSurface>();
            // Taken before the return hands ownership over, as the unique pointer is empty
            // afterwards.
            surface = made.get();
            return made;
        },
        [this] { ++restarts; } };
};

// The texts a person sees, top to bottom, for whatever is visible.
QStringList visibleTexts(QWidget& window)
{
    QStringList texts;
    // Searches all levels below the window, parents before their children and siblings in the
    // order they were added, so the result follows the layout only as long as the widgets are
    // created from top to bottom.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // The tests never show the window, so isVisible() would be false for every widget. This
        // asks instead whether the widget would appear if the window did.
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
            texts.append(label->text());
        // The brackets tell a button from a label with the same words.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            texts.append("[" + button->text() + "]");
    }
    return texts;
}

} // namespace

class SetupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showMakesOneWindowAndMovesItLeftLater()
    {
        SetupRig rig;
        rig.permissions.accessibility = false;
        rig.permissions.screen = false;
        rig.setup.show(true);
        QCOMPARE(rig.surfacesMade, 1);
        QCOMPARE(rig.surface->calls, QStringList { "present first missing" });
        rig.clock.advance(1.1);
        // The move is due more than 1.1 and at most 1.2 seconds after the window is shown.
        QVERIFY(!rig.surface->calls.contains("move left"));
        rig.clock.advance(0.1);
        QCOMPARE(rig.surface->calls.last(), QStringLiteral("move left"));
        // Switching accessibility on changes every application: only a press does it.
        QCOMPARE(rig.permissions.turnOnRequests, 0);
    }

    void showWithoutOpeningStaysWhereItIs()
    {
        SetupRig rig;
        rig.permissions.screen = false;
        rig.setup.show(false);
        rig.clock.advance(5);
        // A permission is missing here too, but without opening the surface is neither told to
        // present the first missing one nor moved later.
        QCOMPARE(rig.surface->calls, QStringList { "present" });
    }

    void showTwiceKeepsOneWindowAndOnePoll()
    {
        SetupRig rig;
        rig.permissions.screen = false;
        rig.setup.show(true);
        rig.setup.show(true);
        QCOMPARE(rig.surfacesMade, 1);
        rig.clock.advance(3);
        // One refresh a second. A second poll started by the second show would make it 6.
        QCOMPARE(rig.permissions.refreshes, 3);
    }

    void grantingTheLastClosesTheWindowSoonAfter()
    {
        SetupRig rig;
        rig.permissions.screen = false;
        rig.setup.show(true);
        rig.clock.advance(2);
        // Two polls have run by now and both found the screen permission missing.
        QVERIFY(!rig.setup.model().screenGranted());
        rig.permissions.screen = true;
        // The poll at 3 seconds is the first to see the change; setting the fake alone tells the
        // model nothing.
        rig.clock.advance(1);
        QVERIFY(rig.setup.model().bothGranted());
        QVERIFY(!rig.surface->calls.contains("conceal"));
        // Counted from that poll, the window is still there after 0.8 seconds and gone after 0.9,
        // which leaves time to read that all is ready.
        rig.clock.advance(0.8);
        QVERIFY(!rig.surface->calls.contains("conceal"));
        rig.clock.advance(0.1);
        QCOMPARE(rig.surface->calls.last(), QStringLiteral("conceal"));
        QVERIFY(!rig.setup.polling());
        // Closing also has to end the poll, so the count must stand still from here on.
        const int refreshes = rig.permissions.refreshes;
        rig.clock.advance(5);
        QCOMPARE(rig.permissions.refreshes, refreshes);
    }

    void allGrantedAtShowNeverClosesByItself()
    {
        SetupRig rig;
        rig.setup.show(true);
        // Nothing is missing, so the surface isn't asked for the first missing permission although
        // the setup was opened with true.
        QCOMPARE(rig.surface->calls, QStringList { "present" });
        rig.clock.advance(10);
        QCOMPARE(rig.surface->calls, (QStringList { "present", "move left" }));
        // Only a permission that arrives while the window is open closes it. Here none does, so
        // the poll goes on until someone closes the window.
        QVERIFY(rig.setup.polling());
    }

    void closeStopsThePollAndShowStartsItAgain()
    {
        SetupRig rig;
        rig.permissions.accessibility = false;
        rig.setup.show(true);
        rig.setup.close();
        rig.clock.advance(3);
        // The first refresh comes a second after the show, not with it, so closing at once leaves
        // the count at 0.
        QCOMPARE(rig.permissions.refreshes, 0);
        rig.setup.show(true);
        rig.clock.advance(2);
        QCOMPARE(rig.permissions.refreshes, 2);
        // Closing keeps the surface, and the next show uses it again.
        QCOMPARE(rig.surfacesMade, 1);
    }

    void theWindowSaysWhatIsMissing_data()
    {
        QTest::addColumn<bool>("accessibility");
        QTest::addColumn<int>("accessibilityMissing");
        QTest::addColumn<bool>("screen");
        QTest::addColumn<int>("screenMissing");
        QTest::addColumn<QStringList>("texts");
        const QString why = QStringLiteral("To click and type for you.");
        const QString see = QStringLiteral("To see the screen while it works.");
        const QString turnOnDetail
            = QStringLiteral("Apps that were already open may need a restart to show their controls.");
        const QString hint = ui::setup_texts::hint();
        const QString missingSubtitle
            = QStringLiteral("Your clone needs two permissions to work on this computer. Turn on each one below.");
        // The reasons travel as plain integers and are cast back in the test. Rows with a granted
        // permission carry one as well, which must then not show up in the texts.
        const int toolkitOff = int(AccessibilityAccess::toolkitOff);
        const int grabFails = int(ScreenAccess::grabFails);
        QTest::newRow("both granted") << true << toolkitOff << true << grabFails
                                      << QStringList { "Vantoro is ready",
                                             "Your clone can now work on this computer when you ask it to.",
                                             "Accessibility", why, "Allowed", "Screen Recording", see, "Allowed",
                                             "[Done]" };
        QTest::newRow("toolkits off") << false << toolkitOff << true << grabFails
                                      << QStringList { "Set up Vantoro", missingSubtitle, "Accessibility", why,
                                             turnOnDetail, "[Turn On]", "Screen Recording", see, "Allowed", hint,
                                             "[Later]" };
        // Unlike the row before, this reason comes with instructions and no Turn On button.
        QTest::newRow("no accessibility bus")
            << false << int(AccessibilityAccess::noBus) << true << grabFails
            << QStringList { "Set up Vantoro", missingSubtitle, "Accessibility", why,
                   "The accessibility service isn't running. Install at-spi2-core, then log in again.",
                   "Screen Recording", see, "Allowed", hint, "[Later]" };
        // A missing screen permission adds the restart button, whatever the reason.
        QTest::newRow("wayland session")
            << true << toolkitOff << false << int(ScreenAccess::otherSession)
            << QStringList { "Set up Vantoro", missingSubtitle, "Accessibility", why, "Allowed", "Screen Recording",
                   see,
                   "Vantoro works in an X11 session or in GNOME on Wayland: log out and choose one of them at login.",
                   hint, "[Turned it on? Restart Vantoro]", "[Later]" };
        QTest::newRow("display refuses the grab")
            << true << toolkitOff << false << grabFails
            << QStringList { "Set up Vantoro", missingSubtitle, "Accessibility", why, "Allowed", "Screen Recording",
                   see, "Vantoro can't read this display. Try restarting Vantoro.", hint,
                   "[Turned it on? Restart Vantoro]", "[Later]" };
    }
    void theWindowSaysWhatIsMissing()
    {
        QFETCH(bool, accessibility);
        QFETCH(int, accessibilityMissing);
        QFETCH(bool, screen);
        QFETCH(int, screenMissing);
        QFETCH(QStringList, texts);
        SetupRig rig;
        rig.permissions.accessibility = accessibility;
        rig.permissions.accessibilityMissing = AccessibilityAccess(accessibilityMissing);
        rig.permissions.screen = screen;
        rig.permissions.screenMissing = ScreenAccess(screenMissing);
        // Fills the model directly, without a show, so no poll runs and no surface is made.
        rig.setup.model().read(rig.permissions);
        ui::SetupWidget window(rig.setup);
        QCOMPARE(visibleTexts(window), texts);
        QCOMPARE(window.width(), 460);
        QVERIFY(window.height() >= 450);
    }

    void theButtonTurnsAccessibilityOnAndTheRowFollows()
    {
        SetupRig rig;
        rig.permissions.accessibility = false;
        rig.setup.show(true);
        ui::SetupWidget window(rig.setup);
        QPushButton* turnOn = nullptr;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Turn On"))
                turnOn = button;
        QVERIFY(turnOn);
        // The press only sends the request. The row changes when the next poll, a second later,
        // finds the permission granted and updates the model.
        turnOn->click();
        QCOMPARE(rig.permissions.turnOnRequests, 1);
        rig.clock.advance(1);
        QVERIFY(visibleTexts(window).contains("Vantoro is ready"));
        QVERIFY(!visibleTexts(window).contains("[Turn On]"));
        // The usual closing delay after that poll. The widget is a separate object here; the
        // conceal goes to the recording surface.
        rig.clock.advance(0.9);
        QCOMPARE(rig.surface->calls.last(), QStringLiteral("conceal"));
    }

    // On GNOME with Wayland a third row asks for the Shell extension; the host
    // is ready without it, and the window waits for it before it closes.
    void theExtensionRowOnGnome_data()
    {
        QTest::addColumn<int>("overlays");
        QTest::addColumn<QStringList>("row");
        const QString title = QStringLiteral("GNOME Shell Extension");
        const QString why = QStringLiteral("To show you what it's doing.");
        const QString onlySign
            = QStringLiteral(" Until then, GNOME's screen-sharing indicator is the only sign that Vantoro is working.");
        QTest::newRow("not on this desktop") << int(platform::OverlayAccess::notNeeded) << QStringList {};
        QTest::newRow("on") << int(platform::OverlayAccess::granted) << QStringList { title, why, "Allowed" };
        QTest::newRow("off") << int(platform::OverlayAccess::extensionOff)
                             << QStringList { title, why, "The Vantoro extension is installed but off." + onlySign,
                                    "[Turn On]" };
        QTest::newRow("not loaded")
            << int(platform::OverlayAccess::extensionMissing)
            << QStringList { title, why,
                   "GNOME Shell loads new extensions at login: log out and back in, then open Vantoro again."
                       + onlySign };
        QTest::newRow("failed") << int(platform::OverlayAccess::extensionFailed)
                                << QStringList { title, why,
                                       "GNOME Shell couldn't run the Vantoro extension: it may not support this GNOME "
                                       "version."
                                           + onlySign };
    }
    void theExtensionRowOnGnome()
    {
        QFETCH(int, overlays);
        QFETCH(QStringList, row);
        SetupRig rig;
        rig.permissions.overlays = platform::OverlayAccess(overlays);
        rig.setup.model().read(rig.permissions);
        ui::SetupWidget window(rig.setup);
        const QStringList texts = visibleTexts(window);
        // Holds for each row of the data: the heading depends on the two main permissions and not
        // on the extension.
        QCOMPARE(texts.first(), QStringLiteral("Vantoro is ready"));
        const qsizetype at = texts.indexOf(QStringLiteral("GNOME Shell Extension"));
        // Without the title there is no row, which must match the empty list. Otherwise as many
        // texts as expected are taken from the title on.
        QCOMPARE(at < 0 ? QStringList {} : texts.mid(at, row.size()), row);
    }

    void theExtensionButtonAsksTheShellAndTheWindowWaitsForIt()
    {
        SetupRig rig;
        rig.permissions.overlays = platform::OverlayAccess::extensionOff;
        rig.setup.show(true);
        ui::SetupWidget window(rig.setup);
        // Both main permissions are granted from the start, yet five polls later the window is
        // still open because the extension is off.
        rig.clock.advance(5);
        QVERIFY(!rig.surface->calls.contains("conceal"));
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Turn On"))
                button->click();
        }
        QCOMPARE(rig.permissions.overlayRequests, 1);
        // One second until the poll sees the extension on, then 0.9 for the closing delay.
        rig.clock.advance(1.9);
        QVERIFY(!visibleTexts(window).contains("[Turn On]"));
        QCOMPARE(rig.surface->calls.last(), QStringLiteral("conceal"));
    }

    void restartAndCloseButtons()
    {
        SetupRig rig;
        rig.permissions.screen = false;
        rig.setup.show(true);
        ui::SetupWidget window(rig.setup);
        // Both buttons exist because the screen permission is missing. Restart only raises the
        // rig's counter, so the test can go on to press Later, which closes the setup and ends its
        // poll.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == ui::setup_texts::restartLink())
                button->click();
            if (button->text() == QStringLiteral("Later"))
                button->click();
        }
        QCOMPARE(rig.restarts, 1);
        QVERIFY(!rig.setup.polling());
    }
};

// Widgets need a full QApplication.
VANTORO_TEST(SetupTest, QApplication)
#include "setup_test.moc"
