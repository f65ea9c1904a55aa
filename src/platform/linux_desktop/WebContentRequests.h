#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace platform::linux_desktop {

// Asks every application on the accessibility bus for its attributes once, as
// a screen reader does when it first meets one. Browsers built on Chromium
// publish only their window frames until an assistive technology asks them
// something of the kind; then they publish their pages' controls too, which
// the guards (password refusal, consent before risky presses) read. Nothing
// of the person's settings changes and no screen reader starts.
//
// Applications that register later are asked when the registry announces
// them. All calls are asynchronous with a time limit; no answer is awaited.
class WebContentRequests final : public QObject {
    Q_OBJECT
public:
    static constexpr int kCallLimitMs = 1000;

    WebContentRequests();
    ~WebContentRequests() override;

    // Starts asking once toolkit accessibility is on; again after the
    // accessibility bus went away. Does nothing while it already listens.
    void start();

private Q_SLOTS:
    void applicationsChanged();

private:
    QCoro::Task<> connectAndAsk();
    QCoro::Task<> askNewApplications();

    std::optional<QDBusConnection> bus_;
    bool connecting_ = false;
    QSet<QString> asked_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform::linux_desktop
