/*
 * Checks the titles, check marks and actions of the tray menu, and the request with which a second
 * start asks for that menu. A Tray gets two callbacks, one that supplies the current
 * StatusMenuState and one that receives the chosen MenuAction. The tests supply both, rebuild the
 * menu, then read its entries or trigger them. The last test needs no Tray: it sends a request
 * through MenuRequests inside a temporary runtime folder.
 */
#include "TestRegistry.h"
#include "app/MenuRequests.h"
#include "app/Tray.h"

#include <QTemporaryDir>
#include <QtTest>

using app::MenuAction;
using app::StatusMenuState;

namespace {

// One line per item: its title, then [x] or [ ] for a check mark, "off" when
// disabled, and its shortcut; "--" for a separator.
QStringList lines(QMenu& menu)
{
    QStringList out;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            out.append("--");
            continue;
        }
        QString line = action->text();
        if (action->isCheckable())
            line += action->isChecked() ? " [x]" : " [ ]";
        if (!action->isEnabled())
            line += " off";
        if (!action->shortcut().isEmpty())
            line += " " + action->shortcut().toString();
        out.append(line);
    }
    return out;
}

} // namespace

class TrayMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titlesAndChecks_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("atLogin");
        QTest::addColumn<QStringList>("menu");
        // Builds the ten expected lines. Only the status, the permissions title and the two check
        // marks vary; the status line ends in "off" because that entry is disabled.
        const auto menu = [](const QString& status, const QString& permissions, bool reach, bool login) {
            return QStringList { status + " off", "--", permissions, "--", "Open Vantoro",
                QStringLiteral("Use From My Other Devices ") + (reach ? "[x]" : "[ ]"),
                QStringLiteral("Open at Login ") + (login ? "[x]" : "[ ]"), "About Vantoro", "--",
                "Quit Vantoro Ctrl+Q" };
        };
        const QString setUp = QStringLiteral("Set Up Permissions…");
        const QString allAllowed = QStringLiteral("Permissions: all allowed");
        QTest::newRow("new person") << false << false << false << true << false
                                    << menu("Vantoro: not connected", setUp, true, false);
        // Being online changes the title only together with being connected, so this row still
        // reads "not connected".
        QTest::newRow("online but not paired")
            << false << true << true << true << true << menu("Vantoro: not connected", allAllowed, true, true);
        QTest::newRow("paired, relay offline")
            << true << false << true << true << true << menu("Vantoro: connected", allAllowed, true, true);
        QTest::newRow("paired and online") << true << true << true << true << false
                                           << menu("Vantoro: connected, on your account", allAllowed, true, false);
        QTest::newRow("switched off from other devices")
            << true << false << false << false << true << menu("Vantoro: connected", setUp, false, true);
    }
    void titlesAndChecks()
    {
        QFETCH(bool, connected);
        QFETCH(bool, online);
        QFETCH(bool, allowed);
        QFETCH(bool, reachable);
        QFETCH(bool, atLogin);
        QFETCH(QStringList, menu);
        app::Tray tray({ [&] {
                            return StatusMenuState { connected, online, allowed, reachable, atLogin };
                        },
            [](MenuAction) {} });
        tray.rebuild();
        QCOMPARE(lines(tray.menu()), menu);
    }

    void theMenuIsRebuiltEachTimeItOpens()
    {
        StatusMenuState state;
        app::Tray tray({ [&] { return state; }, [](MenuAction) {} });
        tray.rebuild();
        // The callback captures state by reference, so the next rebuild sees these changes without
        // a new Tray.
        state.connected = true;
        state.online = true;
        // Emitting the signal by hand stands in for opening the menu, so no popup has to appear.
        Q_EMIT tray.menu().aboutToShow();
        QCOMPARE(tray.menu().actions().first()->text(), QStringLiteral("Vantoro: connected, on your account"));
        // Still ten entries: a rebuild must replace the old ones, not add to them.
        QCOMPARE(tray.menu().actions().size(), 10);
    }

    void eachItemRunsItsAction()
    {
        QList<MenuAction> ran;
        app::Tray tray({ [] { return StatusMenuState {}; }, [&](MenuAction action) { ran.append(action); } });
        tray.rebuild();
        // All ten entries are triggered but six actions are expected, since the three separators
        // and the disabled status line run nothing.
        for (QAction* action : tray.menu().actions())
            action->trigger();
        QCOMPARE(ran,
            (QList<MenuAction> { MenuAction::openSetup, MenuAction::openApp, MenuAction::toggleReach,
                MenuAction::toggleLogin, MenuAction::showAbout, MenuAction::quit }));
        // The index counts separators: status 0, separator 1, permissions 2, separator 3, open 4,
        // reach 5.
        const QAction* reach = tray.menu().actions().at(5);
        QCOMPARE(reach->toolTip(),
            QStringLiteral("Your clone can use this computer when you ask from your phone or another computer on "
                           "your account."));
    }

    void aSecondStartAsksForTheMenu()
    {
        QTemporaryDir runtime;
        // This must come before the first ask(), which is expected to find nobody listening in the
        // new, empty folder.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QVERIFY(!app::MenuRequests::ask());
        app::MenuRequests requests;
        int asked = 0;
        // Set before listen() so that no request can arrive without a handler.
        requests.onMenu = [&] { ++asked; };
        QVERIFY(requests.listen());
        QVERIFY(app::MenuRequests::ask());
        // The request arrives through the event loop, which QTRY_COMPARE keeps running until the
        // count is 1 or its time is up.
        QTRY_COMPARE(asked, 1);
        // A stale socket from a host that died does not stop the next one.
        app::MenuRequests next;
        QVERIFY(next.listen());
    }
};

VANTORO_TEST(TrayMenuTest, QApplication)
#include "tray_menu_test.moc"
