#include "app/Tray.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace app {

namespace {

// Two overlapping circles, drawn in code so the host ships no image files.
QIcon trayIcon()
{
    QPixmap pixmap(40, 36);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(1.5, 18 - 3.5 - 11, 11, 11));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.7));
    painter.drawEllipse(QRectF(8.25, 18 - 4.25 - 9.5, 9.5, 9.5));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

Tray::Tray(QObject* parent)
    : QObject(parent)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        std::fputs("Vantoro: no system tray on this desktop; running without the status menu.\n", stderr);
        return;
    }
    menu_ = std::make_unique<QMenu>();
    QAction* quit = menu_->addAction(QStringLiteral("Quit Vantoro"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
    icon_ = std::make_unique<QSystemTrayIcon>(trayIcon());
    icon_->setToolTip(QStringLiteral("Vantoro"));
    icon_->setContextMenu(menu_.get());
    icon_->show();
}

} // namespace app
