/*
 * Builds the widgets of a permission row once and afterwards only changes what they show. The
 * constructor sets mark, words, granted label and button side by side; showState fills them,
 * decides which are visible and fades the mark in when the state flips. A click on the button
 * leaves as the row's own signal, so the owner decides what it does.
 */
#include "ui/setup/PermissionRowView.h"

#include "ui/setup/SetupStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

namespace {

// A ticked disc when allowed, an empty ring otherwise.
QPixmap mark(bool done, const QColor& secondary, qreal ratio)
{
    QPixmap pixmap(QSize(22, 22) * ratio);
    // Set before the painter opens, so that drawing stays in 22-unit coordinates: at a ratio of 2
    // the bitmap is 44 by 44 pixels.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (done) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(setup_style::kGreen);
        painter.drawEllipse(QRectF(1, 1, 20, 20));
        painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({ QPointF(6.5, 11.5), QPointF(9.8, 14.6), QPointF(15.5, 7.8) }));
    } else {
        painter.setPen(QPen(secondary, 1.6));
        // The pen straddles the outline, so the ring is inset by half its width: 1.8 - 0.8 = 1,
        // the same outer edge as the disc.
        painter.drawEllipse(QRectF(1.8, 1.8, 18.4, 18.4));
    }
    return pixmap;
}

} // namespace

PermissionRowView::PermissionRowView(QWidget* parent)
    : QFrame(parent)
    , mark_(new QLabel)
    , title_(new QLabel)
    , why_(new QLabel)
    , detail_(new QLabel)
    , allowed_(new QLabel)
    , button_(new QPushButton)
{
    // The mark fades in anew when the state turns, as a symbol replacing another.
    markFade_ = new QGraphicsOpacityEffect(mark_);
    markFade_->setOpacity(1.0);
    // The label takes ownership of the effect.
    mark_->setGraphicsEffect(markFade_);
    markIn_ = new QPropertyAnimation(markFade_, "opacity", this);
    markIn_->setDuration(350);
    markIn_->setStartValue(0.0);
    markIn_->setEndValue(1.0);
    markIn_->setEasingCurve(QEasingCurve::OutCubic);

    setObjectName(QStringLiteral("permissionRow"));
    setStyleSheet(QStringLiteral("#permissionRow { background: palette(base); border-radius: 12px; }"));
    // The labels and the button were made without a parent; being added to this layout makes them
    // children of the row.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    mark_->setFixedSize(22, 22);
    row->addWidget(mark_, 0, Qt::AlignVCenter);

    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    title_->setFont(setup_style::font(14, QFont::DemiBold));
    why_->setFont(setup_style::font(12));
    setup_style::makeSecondary(why_);
    detail_->setFont(setup_style::font(11));
    detail_->setWordWrap(true);
    setup_style::makeSecondary(detail_);
    words->addWidget(title_);
    words->addWidget(why_);
    words->addWidget(detail_);
    row->addLayout(words, 1);

    allowed_->setText(setup_texts::allowed());
    allowed_->setFont(setup_style::font(12, QFont::Medium));
    QPalette green = allowed_->palette();
    green.setColor(QPalette::WindowText, setup_style::kGreen);
    allowed_->setPalette(green);
    row->addWidget(allowed_, 0, Qt::AlignVCenter);
    button_->setAutoDefault(false);
    // The one thing to press in the row stands out.
    button_->setStyleSheet(QStringLiteral("QPushButton { background: palette(highlight); color: "
                                          "palette(highlighted-text); border: none; border-radius: 6px; padding: 5px "
                                          "14px; font-weight: 600; }"));
    row->addWidget(button_, 0, Qt::AlignVCenter);
    connect(button_, &QPushButton::clicked, this, &PermissionRowView::pressed);
}

void PermissionRowView::showState(bool done, const setup_texts::PermissionRow& text)
{
    // Read at each call, so the ring follows the palette the row has at that moment.
    QColor secondary = palette().color(QPalette::WindowText);
    secondary.setAlphaF(0.45);
    mark_->setPixmap(mark(done, secondary, devicePixelRatioF()));
    mark_->setAccessibleName(done ? setup_texts::allowed() : QString());
    // The first call finds no earlier state and only records it. Later calls with the same state
    // leave the mark still.
    if (done_ && *done_ != done)
        markIn_->start();
    done_ = done;
    title_->setText(text.title);
    why_->setText(text.why);
    detail_->setText(text.detail);
    // A hidden label takes no space, so a row without a problem stays short.
    detail_->setVisible(!text.detail.isEmpty());
    allowed_->setVisible(done);
    button_->setText(text.button);
    // A missing permission without a button text shows neither the button nor the granted label.
    button_->setVisible(!done && !text.button.isEmpty());
}

void PermissionRowView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The layout counts the reason's wrapped lines at a guessed width; at the
    // width it really has, the row must be tall enough for all of them.
    const int needed = detail_->isVisible() ? detail_->heightForWidth(detail_->width()) : 0;
    // Only a real difference is set, since a new minimum height asks for another layout. It can
    // also go down again, when a wider row needs fewer lines.
    if (needed > 0 && needed != detail_->minimumHeight())
        detail_->setMinimumHeight(needed);
}

} // namespace ui
