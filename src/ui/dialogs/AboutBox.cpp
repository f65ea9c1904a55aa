/*
 * Builds the About dialog on first use and keeps it as long as the AboutBox lives. show() goes
 * through window(), which returns the same dialog each time, so closing only hides it and the next
 * show() brings it back. The labels and the button are handed to the layouts, which give them to
 * the dialog to own.
 */
#include "ui/dialogs/AboutBox.h"

#include "config/BuildConfig.h"
#include "core/PersonWords.h"
#include "ui/art/Logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr int kLogoSize = 96;

// The label has no parent until a layout takes it, so a caller must add it to one.
QLabel* centred(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

QString AboutBox::credits()
{
    return core::words::forPerson(QStringLiteral("Your AI clone's hands on your %computer.")) + QLatin1Char('\n')
        + QString::fromUtf8(config::kPrimaryDomain);
}

QDialog& AboutBox::window()
{
    if (window_)
        return *window_;
    // CustomizeWindowHint drops the default window buttons; just the title and the close button
    // are asked for.
    window_ = std::make_unique<QDialog>(
        nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window_->setWindowTitle(QStringLiteral("About Vantoro"));
    window_->setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(32, 28, 32, 20);
    layout->setSpacing(6);
    // The dialog follows its layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* logoLabel = new QLabel;
    logoLabel->setPixmap(logo(kLogoSize, window_->devicePixelRatioF()));
    logoLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(logoLabel);
    layout->addSpacing(8);

    QLabel* name = centred(QStringLiteral("Vantoro"));
    name->setObjectName(QStringLiteral("name"));
    QFont large = name->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.6);
    name->setFont(large);
    layout->addWidget(name);
    QLabel* version = centred(QStringLiteral("Version 0.4.0"));
    version->setObjectName(QStringLiteral("version"));
    layout->addWidget(version);
    layout->addSpacing(8);

    QLabel* credits = centred(AboutBox::credits());
    credits->setObjectName(QStringLiteral("credits"));
    // A wrapping label has no single natural size; a fixed width settles where its lines break and
    // so how tall the dialog is.
    credits->setFixedWidth(300);
    // Secondary text: the text colour part of the way to the background.
    QPalette secondary = credits->palette();
    const QColor text = secondary.color(QPalette::WindowText);
    const QColor background = secondary.color(QPalette::Window);
    // Mixes 55% text with 45% background in each channel: black on white gives 0.45, a mid grey of
    // about 115.
    secondary.setColor(QPalette::WindowText,
        QColor::fromRgbF(text.redF() * 0.55 + background.redF() * 0.45,
            text.greenF() * 0.55 + background.greenF() * 0.45, text.blueF() * 0.55 + background.blueF() * 0.45));
    credits->setPalette(secondary);
    layout->addWidget(credits);
    layout->addSpacing(14);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("OK"));
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, window_.get(), &QDialog::accept);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons);
    return *window_;
}

void AboutBox::show()
{
    window();
    window_->show();
    // show() does nothing for a dialog that is already visible, so it is also brought to the front
    // and given the focus.
    window_->raise();
    window_->activateWindow();
}

} // namespace ui
