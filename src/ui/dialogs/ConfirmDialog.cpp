/*
 * Builds a dialog from a request and reports the answer through finished(): 0 for yes, 1 for no,
 * -1 for an abort. The buttons and abort() store their answer in choice_ and then close the
 * window, whose own finished signal passes it on, so they share one way out. choice_ starts at 1,
 * which makes Escape and the close button, which store nothing, count as no. The caller creates
 * the dialog first and then calls open().
 */
#include "ui/dialogs/ConfirmDialog.h"

#include "core/Text.h"
#include "ui/art/Logo.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace ui {

namespace {

constexpr int kWidth = 460;
constexpr int kMargin = 20;
constexpr int kIconSize = 48;

// The texts carry labels read from the screen: never markup, never links,
// never characters that turn what shows round.
QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    label->setText(core::text::withoutFormatting(text));
    return label;
}

// The command in a block of its own, as tall as its lines up to a limit,
// wrapped anywhere (a command may be one long word), selectable to copy.
QTextEdit* commandView(const QString& command, int width)
{
    auto* view = new QTextEdit;
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::StyledPanel);
    view->document()->setDocumentMargin(6);
    // What runs is what shows: an invisible character is written out, not hidden.
    view->setPlainText(core::text::withFormattingShown(command));
    const int frame = 2 * view->frameWidth();
    // The document needs a width before its height means anything. Room for the scroll bar is left
    // out of it, so the line breaks stay the same when the bar appears.
    view->document()->setTextWidth(width - frame - view->verticalScrollBar()->sizeHint().width());
    const int lineHeight = view->fontMetrics().lineSpacing();
    const int most = ConfirmDialog::kCommandLinesShown * lineHeight + 2 * 6;
    const int height = std::min(int(std::ceil(view->document()->size().height())), most);
    // The fixed size includes the frame, so the frame is added back to the height of the text.
    view->setFixedSize(width, height + frame);
    return view;
}

} // namespace

ConfirmDialog::ConfirmDialog(const agent::ConfirmRequest& request)
    : window_(new QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowStaysOnTopHint))
{
    window_->setWindowTitle(QStringLiteral("Vantoro"));
    auto* outer = new QVBoxLayout(window_);
    outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    outer->setSpacing(14);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    auto* icon = new QLabel;
    icon->setPixmap(logo(kIconSize, window_->devicePixelRatioF()));
    icon->setFixedSize(kIconSize, kIconSize);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    QLabel* title = plainLabel(request.title);
    title->setObjectName(QStringLiteral("title"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    title->setFont(bold);
    // What is left beside the icon: 460 - 40 - 48 - 16 = 356. The fixed width decides where the
    // title and the info wrap.
    const int textWidth = kWidth - 2 * kMargin - kIconSize - top->spacing();
    title->setFixedWidth(textWidth);
    texts->addWidget(title);
    if (!request.info.isEmpty()) {
        QLabel* info = plainLabel(request.info);
        info->setObjectName(QStringLiteral("info"));
        info->setFixedWidth(textWidth);
        texts->addWidget(info);
    }
    top->addLayout(texts);
    outer->addLayout(top);

    if (request.command)
        outer->addWidget(commandView(*request.command, kWidth - 2 * kMargin));

    outer->addSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    no_ = new QPushButton(request.no);
    yes_ = new QPushButton(request.yes);
    buttons->addWidget(no_);
    buttons->addWidget(yes_);
    outer->addLayout(buttons);
    QPushButton* preferred = request.noIsDefault ? no_ : yes_;
    for (QPushButton* button : { no_, yes_ }) {
        // Buttons in a dialog are autoDefault unless told otherwise, and such a button becomes the
        // default when it gets the focus. Turning it off for the other button keeps the request's
        // choice as the default.
        button->setAutoDefault(button == preferred);
        button->setDefault(button == preferred);
    }
    preferred->setFocus();

    connect(yes_, &QPushButton::clicked, this, [this] {
        // Set before accept(), which emits the window's finished signal before it returns; set
        // later, the handler below would still report 1.
        choice_ = 0;
        window_->accept();
    });
    connect(no_, &QPushButton::clicked, this, [this] {
        choice_ = 1;
        window_->reject();
    });
    connect(window_, &QDialog::finished, this, [this] {
        // The answer goes out at most once, even if the window finishes again.
        if (reported_)
            return;
        reported_ = true;
        Q_EMIT finished(choice_);
    });
}

ConfirmDialog::~ConfirmDialog()
{
    // The window has no parent widget, so it is deleted here. The QPointer is null if the window
    // is already gone, and deleting null does nothing.
    delete window_;
}

void ConfirmDialog::open()
{
    window_->open();
    window_->raise();
    window_->activateWindow();
}

void ConfirmDialog::abort()
{
    // Before open() or after an answer the window is not visible, so there is nothing to end and
    // choice_ keeps its value.
    if (!window_ || !window_->isVisible())
        return;
    choice_ = -1;
    window_->reject();
}

std::unique_ptr<agent::ModalDialog> ConfirmDialogFactory::create(const agent::ConfirmRequest& request)
{
    return std::make_unique<ConfirmDialog>(request);
}

} // namespace ui
