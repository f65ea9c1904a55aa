#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace platform::gnome {

// One window as GNOME Shell knows it. A Wayland client's own coordinates
// (what AT-SPI reports) start at its buffer's corner, which includes the
// shadows it draws around its frame.
struct ShellWindow {
    quint32 pid = 0;
    // The application's name as the Shell shows it.
    QString application;
    QString title;
    QRect frame;
    QRect buffer;
    bool focused = false;
    bool operator==(const ShellWindow&) const = default;
};

// What the host's GNOME Shell extension tells of the desktop: on Wayland no
// client sees the other windows or the pointer.
class ShellWindows {
public:
    static constexpr int kCallTimeoutMs = 1000;

    explicit ShellWindows(QDBusConnection bus = QDBusConnection::sessionBus());

    // The windows, top first; nothing when the extension does not answer.
    QCoro::Task<std::optional<QList<ShellWindow>>> windows();
    // Where the pointer is, in global points.
    QCoro::Task<std::optional<QPoint>> pointer();

private:
    QDBusConnection bus_;
};

} // namespace platform::gnome
