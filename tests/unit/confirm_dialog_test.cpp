/*
 * Checks the confirmation dialog in two ways: by itself, driven with keys, abort() and geometry
 * checks, and behind agent::Dialogs, where a coroutine waits for the answer. The direct tests read
 * the button number from the finished signal: 0 for yes, 1 for no, -1 when the dialog ended
 * without a choice. The tests through Dialogs see an optional bool instead, which stays empty
 * while the question is open and turns false on a timeout, an abort or the no button. Time comes
 * from a VirtualClock, so the timeout is reached without waiting.
 */
#include "TestRegistry.h"
#include "agent/Dialogs.h"
#include "core/Spawn.h"
#include "core/VirtualClock.h"
#include "ui/dialogs/ConfirmDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

namespace {

// The button words matter to the tests: "Run" is the yes button and "Cancel" the no button, and
// confirmationIsYesOnlyForTheFirstButton() finds them by these texts.
agent::ConfirmRequest request(bool noIsDefault, std::optional<QString> command = std::nullopt)
{
    return agent::ConfirmRequest { "Run this command?", "It changes files.", command, "Run", "Cancel", noIsDefault };
}

// The request is taken by value, so it lives in the coroutine's frame while the question is open.
// The dialogs and the result are references and must outlive the coroutine. The result is written
// only after the wait ends, which lets a test tell "still open" (empty) from "declined" (false).
QCoro::Task<> confirm(agent::Dialogs& dialogs, agent::ConfirmRequest request, std::optional<bool>& out)
{
    out = co_await dialogs.confirm(request);
}

QDialog* showingDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed dialog can stay in the list of top-level widgets until it is deleted, so being
        // visible is what counts.
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// A missing label gives an empty string, so a comparison with the expected text fails instead of
// crashing on a null pointer.
QString labelText(QDialog& dialog, const QString& name)
{
    const QLabel* label = dialog.findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the test of the same name, which then runs once per row.
class ConfirmDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The button column holds the number that finished reports. Return follows the default button,
    // while Escape gives 1, the no button, whichever button is the default.
    void keysChooseTheExpectedButton_data()
    {
        QTest::addColumn<bool>("noIsDefault");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("button");
        QTest::newRow("Return is no when no is default") << true << int(Qt::Key_Return) << 1;
        QTest::newRow("Escape is no when no is default") << true << int(Qt::Key_Escape) << 1;
        QTest::newRow("Return is yes otherwise") << false << int(Qt::Key_Return) << 0;
        QTest::newRow("Escape is no otherwise") << false << int(Qt::Key_Escape) << 1;
    }
    void keysChooseTheExpectedButton()
    {
        QFETCH(bool, noIsDefault);
        QFETCH(int, key);
        QFETCH(int, button);
        ui::ConfirmDialog dialog(request(noIsDefault));
        // The spy records only what is emitted after it is connected, so it comes before open().
        QSignalSpy finished(&dialog, &agent::ModalDialog::finished);
        dialog.open();
        QVERIFY(dialog.window().isVisible());
        QTest::keyClick(&dialog.window(), Qt::Key(key));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toInt(), button);
    }

    void abortEndsWithoutAChoice()
    {
        ui::ConfirmDialog dialog(request(true));
        QSignalSpy finished(&dialog, &agent::ModalDialog::finished);
        dialog.open();
        dialog.abort();
        QCOMPARE(finished.count(), 1);
        // An abort is reported as -1, which keeps it apart from a pressed no button, 1.
        QCOMPARE(finished[0][0].toInt(), -1);
        QVERIFY(!dialog.window().isVisible());
        dialog.abort(); // twice is harmless
        QCOMPARE(finished.count(), 1);
    }

    void showsItsTextsTheCommandAndTheButtonsBelow()
    {
        ui::ConfirmDialog dialog(request(true, QStringLiteral("ls -la ~")));
        QDialog& window = dialog.window();
        QCOMPARE(labelText(window, "title"), QStringLiteral("Run this command?"));
        QCOMPARE(labelText(window, "info"), QStringLiteral("It changes files."));
        auto* view = window.findChild<QTextEdit*>();
        QVERIFY(view);
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->toPlainText(), QStringLiteral("ls -la ~"));
        // A dialog, not a window to minimise or maximise.
        QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Lays the window out first; the positions compared below mean nothing before that.
        window.adjustSize();
        // The buttons come last, the first one's word on the right.
        QVERIFY(dialog.noButton().geometry().top() > view->geometry().bottom());
        QVERIFY(dialog.yesButton().geometry().left() > dialog.noButton().geometry().right());
        // Without a command there is no text view at all, not an empty one. The temporary dialog
        // lives to the end of the whole expression, so its window is still valid during the
        // search.
        QVERIFY(!ui::ConfirmDialog(request(true)).window().findChild<QTextEdit*>());
    }

    void theCommandBlockIsAsTallAsItsLinesUpToALimit()
    {
        ui::ConfirmDialog shortOne(request(true, QStringLiteral("uname -a")));
        // Heights are measured in lines of the window's own font, so the limits hold whatever font
        // the machine uses. They are loose enough to leave room for frame and margins.
        const int line = shortOne.window().fontMetrics().lineSpacing();
        auto* single = shortOne.window().findChild<QTextEdit*>();
        QVERIFY(single->height() < 3 * line);
        QVERIFY(!single->verticalScrollBar()->isVisible());

        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines.append(QStringLiteral("echo line %1").arg(i));
        ui::ConfirmDialog longOne(request(true, lines.join(QLatin1Char('\n'))));
        auto* tall = longOne.window().findChild<QTextEdit*>();
        QVERIFY(tall->height() > 6 * line);
        QVERIFY(tall->height() < (ui::ConfirmDialog::kCommandLinesShown + 2) * line);
        // The 30 lines don't fit into the limited view, so the document must be taller than the
        // view and the rest is reached by scrolling.
        QVERIFY(tall->document()->size().height() > tall->height());

        // One long word wraps instead of widening the dialog.
        ui::ConfirmDialog wide(request(true, QString(400, QLatin1Char('x'))));
        wide.window().adjustSize();
        QVERIFY(wide.window().width() < 600);
    }

    void textsFromTheScreenShowAsTheyAre()
    {
        // A label crafted as markup must not show one button while another is pressed.
        agent::ConfirmRequest crafted { "Press <font color=#fff>Delete</font>Next now?",
            "<a href=\"https://example.com\">details</a>", QStringLiteral("echo safe \u202E#gnp.exe"), "Yes", "No",
            true };
        ui::ConfirmDialog dialog(crafted);
        for (const QLabel* label : dialog.window().findChildren<QLabel*>()) {
            if (label->pixmap().isNull())
                QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(!label->openExternalLinks());
        }
        QCOMPARE(labelText(dialog.window(), "title"), QStringLiteral("Press <font color=#fff>Delete</font>Next now?"));
        // U+202E turns the reading direction of what follows, so "#gnp.exe" would look like
        // "exe.png#". In the command the character is spelled out as <U+202E>, which keeps it
        // visible.
        QCOMPARE(dialog.window().findChild<QTextEdit*>()->toPlainText(), QStringLiteral("echo safe <U+202E>#gnp.exe"));

        // In the title the direction characters are dropped instead of spelled out: "Sa", U+202E,
        // "evil", U+202C becomes "Saevil".
        agent::ConfirmRequest turned { QStringLiteral("Press Sa\u202Eevil\u202C now?"), "", std::nullopt, "Yes", "No",
            true };
        QCOMPARE(labelText(ui::ConfirmDialog(turned).window(), "title"), QStringLiteral("Press Saevil now?"));
    }

    void confirmationTimesOutAsDeclined()
    {
        core::VirtualClock clock;
        ui::ConfirmDialogFactory factory;
        agent::Dialogs dialogs(clock, factory);
        std::optional<bool> result;
        // The coroutine must run up to its first wait inside spawn(), since the dialog is expected
        // to be showing on the next lines without an event loop in between.
        core::spawn(confirm(dialogs, request(true), result), "confirm");
        QVERIFY(dialogs.open());
        QVERIFY(showingDialog());
        // Stops one step short of the limit: at 119 the question is still open, at 120 it counts
        // as declined.
        clock.advance(119);
        QVERIFY(!result);
        clock.advance(1);
        QCOMPARE(result, std::optional<bool>(false));
        QVERIFY(!dialogs.open());
        QVERIFY(!showingDialog());
    }

    void confirmationIsYesOnlyForTheFirstButton()
    {
        core::VirtualClock clock;
        ui::ConfirmDialogFactory factory;
        agent::Dialogs dialogs(clock, factory);
        for (const QString& pressed : { QStringLiteral("Run"), QStringLiteral("Cancel") }) {
            std::optional<bool> result;
            core::spawn(confirm(dialogs, request(true), result), "confirm");
            QDialog* shown = showingDialog();
            QVERIFY(shown);
            for (QPushButton* button : shown->findChildren<QPushButton*>()) {
                if (button->text() == pressed)
                    button->click();
            }
            // click() acts at once, and the answer must have reached the coroutine by the time it
            // returns.
            QCOMPARE(result, std::optional<bool>(pressed == QLatin1String("Run")));
            QVERIFY(!dialogs.open());
            // No event loop runs between the rounds, so objects handed to deleteLater() would stay
            // around. This deletes them before the next dialog opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void abortOpenDeclinesEveryShowingDialog()
    {
        core::VirtualClock clock;
        ui::ConfirmDialogFactory factory;
        agent::Dialogs dialogs(clock, factory);
        std::optional<bool> first;
        std::optional<bool> second;
        core::spawn(confirm(dialogs, request(true), first), "first");
        // The second request has yes as its default button and must still end as declined.
        core::spawn(confirm(dialogs, request(false), second), "second");
        dialogs.abortOpen();
        QCOMPARE(first, std::optional<bool>(false));
        QCOMPARE(second, std::optional<bool>(false));
        QVERIFY(!dialogs.open());
    }
};

// The widgets need a full QApplication. The class with Q_OBJECT is defined in this .cpp, so moc's
// output has to be included after it.
VANTORO_TEST(ConfirmDialogTest, QApplication)
#include "confirm_dialog_test.moc"
