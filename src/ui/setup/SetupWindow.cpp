#include "ui/setup/SetupWindow.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

SetupWindow::SetupWindow(platform::Permissions& permissions)
    : permissions_(permissions)
    , accessibility_(new QLabel)
    , screen_(new QLabel)
{
    setWindowTitle(QStringLiteral("Vantoro setup"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Vantoro needs two things before your clone can use this computer."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(accessibility_);
    layout->addWidget(screen_);
    auto* check = new QPushButton(QStringLiteral("Check Again"));
    connect(check, &QPushButton::clicked, this, &SetupWindow::refresh);
    layout->addWidget(check);
}

void SetupWindow::show(bool)
{
    refresh();
    QWidget::show();
    raise();
    activateWindow();
}

void SetupWindow::refresh()
{
    const auto line = [](const QString& what, bool granted) {
        return QStringLiteral("%1: %2").arg(what, granted ? QStringLiteral("allowed") : QStringLiteral("not yet"));
    };
    accessibility_->setText(
        line(QStringLiteral("Accessibility (reading and using controls)"), permissions_.accessibilityGranted()));
    screen_->setText(line(QStringLiteral("Screen capture"), permissions_.screenCaptureGranted()));
}

} // namespace ui
