#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include <optional>

namespace platform::gnome {

// The window with the keyboard focus as GNOME Shell last told it (through
// the host's extension), for the guard that keeps typing in its window: the
// Shell announces every change, and `refresh` asks when the answer must be
// current. Nothing while the extension does not answer.
class ShellFocus final : public QObject {
    Q_OBJECT
public:
    static constexpr int kCallTimeoutMs = 1000;

    explicit ShellFocus(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    std::optional<quint64> current() const { return current_; }
    QCoro::Task<> refresh();

private Q_SLOTS:
    void focusChanged(qulonglong window);

private:
    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    std::optional<quint64> current_;
};

} // namespace platform::gnome
