#include "agent/Dialogs.h"
#include "core/Spawn.h"
#include "core/VirtualClock.h"
#include "ui/dialogs/MessageBoxDialog.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

agent::ConfirmRequest request(bool noIsDefault, std::optional<QString> command = std::nullopt)
{
    return agent::ConfirmRequest { "Run this command?", "It changes files.", command, "Run", "Cancel", noIsDefault };
}

QCoro::Task<> confirm(agent::Dialogs& dialogs, agent::ConfirmRequest request, std::optional<bool>& out)
{
    out = co_await dialogs.confirm(request);
}

QMessageBox* showingBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class ConfirmDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        ui::MessageBoxDialog dialog(request(noIsDefault));
        QSignalSpy finished(&dialog, &agent::ModalDialog::finished);
        dialog.open();
        QVERIFY(dialog.box().isVisible());
        QTest::keyClick(&dialog.box(), Qt::Key(key));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toInt(), button);
    }

    void abortEndsWithoutAChoice()
    {
        ui::MessageBoxDialog dialog(request(true));
        QSignalSpy finished(&dialog, &agent::ModalDialog::finished);
        dialog.open();
        dialog.abort();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toInt(), -1);
        QVERIFY(!dialog.box().isVisible());
        dialog.abort(); // twice is harmless
        QCOMPARE(finished.count(), 1);
    }

    void showsTheCommandReadOnly()
    {
        ui::MessageBoxDialog dialog(request(true, QStringLiteral("ls -la ~")));
        QCOMPARE(dialog.box().text(), QStringLiteral("Run this command?"));
        QCOMPARE(dialog.box().informativeText(), QStringLiteral("It changes files."));
        QCOMPARE(dialog.box().icon(), QMessageBox::Warning);
        auto* view = dialog.box().findChild<QPlainTextEdit*>();
        QVERIFY(view);
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->toPlainText(), QStringLiteral("ls -la ~"));
        QCOMPARE(view->size(), QSize(480, 150));
        QVERIFY(!ui::MessageBoxDialog(request(true)).box().findChild<QPlainTextEdit*>());
    }

    void textsFromTheScreenShowAsTheyAre()
    {
        // A label crafted as markup must not show one button while another is pressed.
        agent::ConfirmRequest crafted { "Press <font color=#fff>Delete</font>Next now?",
            "<a href=\"https://example.com\">details</a>", QStringLiteral("echo safe \u202E#gnp.exe"), "Yes", "No",
            true };
        ui::MessageBoxDialog dialog(crafted);
        QCOMPARE(dialog.box().textFormat(), Qt::PlainText);
        for (const QLabel* label : dialog.box().findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(!label->openExternalLinks());
        }
        QCOMPARE(dialog.box().text(), QStringLiteral("Press <font color=#fff>Delete</font>Next now?"));
        QCOMPARE(dialog.box().findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("echo safe <U+202E>#gnp.exe"));

        agent::ConfirmRequest turned { QStringLiteral("Press Sa\u202Eevil\u202C now?"), "", std::nullopt, "Yes", "No",
            true };
        QCOMPARE(ui::MessageBoxDialog(turned).box().text(), QStringLiteral("Press Saevil now?"));
    }

    void confirmationTimesOutAsDeclined()
    {
        core::VirtualClock clock;
        ui::MessageBoxDialogFactory factory;
        agent::Dialogs dialogs(clock, factory);
        std::optional<bool> result;
        core::spawn(confirm(dialogs, request(true), result), "confirm");
        QVERIFY(dialogs.open());
        QVERIFY(showingBox());
        clock.advance(119);
        QVERIFY(!result);
        clock.advance(1);
        QCOMPARE(result, std::optional<bool>(false));
        QVERIFY(!dialogs.open());
        QVERIFY(!showingBox());
    }

    void confirmationIsYesOnlyForTheFirstButton()
    {
        core::VirtualClock clock;
        ui::MessageBoxDialogFactory factory;
        agent::Dialogs dialogs(clock, factory);
        for (const QString& pressed : { QStringLiteral("Run"), QStringLiteral("Cancel") }) {
            std::optional<bool> result;
            core::spawn(confirm(dialogs, request(true), result), "confirm");
            QMessageBox* box = showingBox();
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == pressed)
                    button->click();
            }
            QCOMPARE(result, std::optional<bool>(pressed == QLatin1String("Run")));
            QVERIFY(!dialogs.open());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void abortOpenDeclinesEveryShowingDialog()
    {
        core::VirtualClock clock;
        ui::MessageBoxDialogFactory factory;
        agent::Dialogs dialogs(clock, factory);
        std::optional<bool> first;
        std::optional<bool> second;
        core::spawn(confirm(dialogs, request(true), first), "first");
        core::spawn(confirm(dialogs, request(false), second), "second");
        dialogs.abortOpen();
        QCOMPARE(first, std::optional<bool>(false));
        QCOMPARE(second, std::optional<bool>(false));
        QVERIFY(!dialogs.open());
    }
};

VANTORO_TEST(ConfirmDialogTest, QApplication)
#include "confirm_dialog_test.moc"
