#include "ui/dialogs/AboutBox.h"

#include "config/BuildConfig.h"
#include "core/PersonWords.h"
#include "ui/art/Logo.h"

namespace ui {

QString AboutBox::credits()
{
    return core::words::forPerson(QStringLiteral("Your AI clone's hands on your %computer.")) + QLatin1Char('\n')
        + QString::fromUtf8(config::kPrimaryDomain);
}

QMessageBox& AboutBox::box()
{
    if (!box_) {
        box_ = std::make_unique<QMessageBox>();
        box_->setWindowTitle(QStringLiteral("About Vantoro"));
        box_->setIconPixmap(logo(64, box_->devicePixelRatioF()));
        box_->setTextFormat(Qt::RichText);
        box_->setText(QStringLiteral("<b style=\"font-size:15px\">Vantoro</b><br>Version 0.4.0"));
        // Secondary text: the text colour two thirds of the way to the background.
        const QColor text = box_->palette().color(QPalette::WindowText);
        const QColor window = box_->palette().color(QPalette::Window);
        const QColor secondary = QColor::fromRgbF(text.redF() * 0.55 + window.redF() * 0.45,
            text.greenF() * 0.55 + window.greenF() * 0.45, text.blueF() * 0.55 + window.blueF() * 0.45);
        box_->setInformativeText(
            QStringLiteral("<span style=\"font-size:11px; color:%1\">%2</span>")
                .arg(secondary.name(), credits().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
        box_->setStandardButtons(QMessageBox::Ok);
        box_->setWindowModality(Qt::NonModal);
    }
    return *box_;
}

void AboutBox::show()
{
    box();
    box_->show();
    box_->raise();
    box_->activateWindow();
}

} // namespace ui
