/*
 * Lays the setup window out once and then updates it from the model. Presses go to Setup, and
 * changed permissions come back through the model's signal to refresh, which sets texts,
 * visibility and keys and then fits the height. Setup shows, hides and moves the window through
 * the surface methods. The width is constant, while the height follows the content but never drops
 * below a minimum.
 */
#include "ui/setup/SetupWidget.h"

#include "ui/art/Logo.h"
#include "ui/setup/PermissionRowView.h"
#include "ui/setup/SetupStyle.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// Used for the subtitle's margins and for the width given to balanceLines; if the two differed,
// the lines would break elsewhere than computed.
constexpr int kSubtitleInset = 36;

// Wrapped text in the secondary colour, kept off the window's edges.
void addSecondaryText(QVBoxLayout* column, QLabel* label, int pixels, const QMargins& margins)
{
    label->setFont(setup_style::font(pixels));
    label->setWordWrap(true);
    setup_style::makeSecondary(label);
    // The inset is a layout around the label because balanceLines sets the label's own margins and
    // would overwrite it.
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(margins);
    inset->addWidget(label);
    column->addLayout(inset);
}

// Centred text wrapped into lines of even length, so that no word stands
// alone on the last line: the label keeps its width and narrows its text.
void balanceLines(QLabel* label, int available)
{
    const QFontMetrics metrics(label->font());
    const int whole = metrics.horizontalAdvance(label->text());
    // Rounded up: 700 px of text in 400 px needs 2 lines. With an average character of 7 px, each
    // line gets 350 + 28 = 378 px, the extra leaving room for uneven words, and the margins are 11
    // px. Empty text gives 0 lines and keeps the full width.
    const int lines = (whole + available - 1) / available;
    const int balanced = lines <= 1 ? available : std::min(available, whole / lines + 4 * metrics.averageCharWidth());
    const int margin = (available - balanced) / 2;
    label->setContentsMargins(margin, 0, margin, 0);
}

} // namespace

SetupWidget::SetupWidget(Setup& setup)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , setup_(setup)
    , title_(new QLabel)
    , subtitle_(new QLabel)
    , accessibility_(new PermissionRowView)
    , screen_(new PermissionRowView)
    , overlays_(new PermissionRowView)
    , hint_(new QLabel)
    , restart_(new QPushButton)
    , close_(new QPushButton)
{
    setWindowTitle(QStringLiteral("Vantoro"));
    // The Linux rows say what is wrong in an extra line or two: the window
    // grows downwards for them rather than cut them off.
    setFixedWidth(kWidth);
    setMinimumHeight(kHeight);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->setContentsMargins(0, 28, 0, 22);
    column->setSpacing(0);

    auto* logo = new QLabel;
    logo->setPixmap(ui::logo(64, devicePixelRatioF()));
    logo->setFixedSize(64, 64);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    column->addSpacing(14);
    title_->setFont(setup_style::font(20, QFont::DemiBold));
    title_->setAlignment(Qt::AlignHCenter);
    column->addWidget(title_);

    column->addSpacing(6);
    subtitle_->setAlignment(Qt::AlignHCenter);
    addSecondaryText(column, subtitle_, 13, QMargins(kSubtitleInset, 0, kSubtitleInset, 0));

    column->addSpacing(22);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(28, 0, 28, 0);
    rows->setSpacing(10);
    rows->addWidget(accessibility_);
    rows->addWidget(screen_);
    rows->addWidget(overlays_);
    column->addLayout(rows);

    hint_->setText(setup_texts::hint());
    addSecondaryText(column, hint_, 11, QMargins(28, 12, 28, 0));

    // Takes up the spare height, so the buttons stay at the bottom when the rows are short.
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(28, 0, 28, 0);
    restart_->setText(setup_texts::restartLink());
    restart_->setFlat(true);
    restart_->setCursor(Qt::PointingHandCursor);
    restart_->setFont(setup_style::font(12));
    restart_->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); border: none; padding: 0; }"));
    restart_->setAutoDefault(false);
    bottom->addWidget(restart_);
    bottom->addStretch(1);
    close_->setAutoDefault(false);
    bottom->addWidget(close_);
    column->addLayout(bottom);

    connect(accessibility_, &PermissionRowView::pressed, this, [this] { setup_.turnOnAccessibility(); });
    connect(overlays_, &PermissionRowView::pressed, this, [this] { setup_.turnOnOverlays(); });
    connect(restart_, &QPushButton::clicked, this, [this] { setup_.restart(); });
    connect(close_, &QPushButton::clicked, this, [this] { setup_.close(); });
    connect(&setup_.model(), &SetupModel::changed, this, &SetupWidget::refresh);
    // The signal reports only later changes, so the first contents are filled in here.
    refresh();
}

void SetupWidget::refresh()
{
    const SetupModel& model = setup_.model();
    // Covers accessibility and screen only: the title can say ready while the overlays row is
    // still waiting.
    const bool both = model.bothGranted();
    title_->setText(setup_texts::title(both));
    subtitle_->setText(setup_texts::subtitle(both));
    // Has to follow setText, because it measures the new text.
    balanceLines(subtitle_, kWidth - 2 * kSubtitleInset);
    accessibility_->showState(model.accessibilityGranted(), setup_texts::accessibilityRow(model.accessibility()));
    screen_->showState(model.screenGranted(), setup_texts::screenRow(model.screen()));
    overlays_->setVisible(model.overlays() != platform::OverlayAccess::notNeeded);
    overlays_->showState(model.overlaysReady(), setup_texts::overlaysRow(model.overlays()));
    hint_->setVisible(!both);
    restart_->setVisible(!model.screenGranted());
    close_->setText(setup_texts::closeButton(both));
    // Return says Done once all is allowed; until then Escape says Later.
    close_->setDefault(both);
    // Comes after setText, which clears a button's shortcut. The empty sequence takes Escape away
    // once both are granted.
    close_->setShortcut(both ? QKeySequence() : QKeySequence(Qt::Key_Escape));
    // Rows and texts may have come, gone or wrapped differently above.
    fitHeight();
}

void SetupWidget::present(bool firstMissing)
{
    // Where the person is looking: the middle of the screen with the pointer.
    if (!isVisible()) {
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        // The pointer may be on no known screen; without a primary one either, the window is not
        // moved.
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QWidget::show();
    raise();
    activateWindow();
    if (!firstMissing)
        return;
    for (PermissionRowView* row : { accessibility_, screen_, overlays_ }) {
        // A button counts as visible only once its window is shown, so this search has to follow
        // show(). A missing permission with nothing to press is passed over.
        if (row->button()->isVisible()) {
            row->button()->setFocus();
            return;
        }
    }
}

void SetupWidget::conceal()
{
    hide();
}

void SetupWidget::moveToLeftSide()
{
    const QScreen* screen = QWidget::screen();
    if (!screen)
        return;
    const QRect visible = screen->availableGeometry();
    // Uses the frame's height, title bar included, because move() places the frame: on a 1080 px
    // area starting at 0, a 600 px frame gets its top at 539 - 300 = 239.
    move(visible.left() + 40, visible.center().y() - frameGeometry().height() / 2);
    raise();
}

bool SetupWidget::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Catches growth that refresh does not see, such as a row raising its detail label's minimum
    // height after a resize.
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return handled;
}

// The minimum also applies when heightForWidth has no answer and returns -1.
void SetupWidget::fitHeight()
{
    // Fixed: stretched or maximised, its rows' titles and reasons ran into each other.
    setFixedSize(kWidth, qMax(kHeight, heightForWidth(kWidth)));
}

} // namespace ui
