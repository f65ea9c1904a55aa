/*
 * Fills a QMessageBox from a request and turns its result into finished() with 0 for yes, 1 for no
 * or -1 for neither. The answer is read from the button the box says was clicked, not from the
 * result code. Buttons, Escape and abort() all end in the box's finished signal, where reported_
 * lets one answer through.
 */
#include "ui/dialogs/MessageBoxDialog.h"

#include "core/Text.h"

#include <QFontDatabase>
#include <QLabel>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ui {

namespace {

QPlainTextEdit* commandView(const QString& command)
{
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(12);
    view->setFont(mono);
    // What runs is what shows: an invisible character is written out, not hidden.
    view->setPlainText(core::text::withFormattingShown(command));
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::StyledPanel);
    view->document()->setDocumentMargin(4);
    // The size does not depend on the command; a longer one scrolls inside.
    view->setFixedSize(480, 150);
    return view;
}

} // namespace

MessageBoxDialog::MessageBoxDialog(const agent::ConfirmRequest& request)
    : box_(new QMessageBox)
{
    // Closing must leave the box alive: the finished handler still reads its clicked button, and
    // the destructor deletes it.
    box_->setAttribute(Qt::WA_DeleteOnClose, false);
    box_->setIcon(QMessageBox::Warning);
    // The texts carry labels read from the screen: never markup, never links,
    // never characters that turn what shows round.
    box_->setTextFormat(Qt::PlainText);
    box_->setText(core::text::withoutFormatting(request.title));
    box_->setInformativeText(core::text::withoutFormatting(request.info));
    // Runs after both texts are set, because the box makes the label for the informative text only
    // when it gets one.
    for (QLabel* label : box_->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
    box_->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (request.command) {
        // The message box lays itself out in a grid. The command takes a new row below the
        // existing ones, across all columns.
        if (auto* grid = qobject_cast<QGridLayout*>(box_->layout()))
            grid->addWidget(commandView(*request.command), grid->rowCount(), 0, 1, grid->columnCount());
    }
    yes_ = box_->addButton(request.yes, QMessageBox::AcceptRole);
    no_ = box_->addButton(request.no, QMessageBox::RejectRole);
    box_->setDefaultButton(qobject_cast<QPushButton*>(request.noIsDefault ? no_ : yes_));
    // Escape and the close button count as a click on no_, so they report 1 and not -1.
    box_->setEscapeButton(no_);

    connect(box_, &QDialog::finished, this, [this] {
        if (reported_)
            return;
        reported_ = true;
        const QAbstractButton* clicked = box_->clickedButton();
        Q_EMIT finished(clicked == yes_ ? 0 : clicked == no_ ? 1 : -1);
    });
}

MessageBoxDialog::~MessageBoxDialog()
{
    delete box_;
}

void MessageBoxDialog::open()
{
    box_->open();
    box_->raise();
    box_->activateWindow();
}

void MessageBoxDialog::abort()
{
    // done(-1) is a result no button gives, and it leaves no clicked button.
    if (box_ && box_->isVisible())
        box_->done(-1);
}

std::unique_ptr<agent::ModalDialog> MessageBoxDialogFactory::create(const agent::ConfirmRequest& request)
{
    return std::make_unique<MessageBoxDialog>(request);
}

} // namespace ui
