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

void AboutBox::show()
{
    if (!box_) {
        box_ = std::make_unique<QMessageBox>();
        box_->setWindowTitle(QStringLiteral("About Vantoro"));
        box_->setIconPixmap(logo(64, box_->devicePixelRatioF()));
        box_->setTextFormat(Qt::RichText);
        box_->setText(QStringLiteral("<b style=\"font-size:15px\">Vantoro</b><br>Version 0.4.0"));
        const QString secondary = box_->palette().color(QPalette::PlaceholderText).name();
        box_->setInformativeText(
            QStringLiteral("<span style=\"font-size:11pt; color:%1\">%2</span>")
                .arg(secondary, credits().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
        box_->setStandardButtons(QMessageBox::Ok);
        box_->setWindowModality(Qt::NonModal);
    }
    box_->show();
    box_->raise();
    box_->activateWindow();
}

} // namespace ui
