#pragma once

#include "platform/ShellOverlays.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace platform::gnome {

// The glow and the island shown by the host's GNOME Shell extension. Pixels
// travel in memory files passed over the session bus, so the bus daemon never
// copies them; the rest are small calls that need no answer.
class ShellOverlayClient final : public ShellOverlays {
    Q_OBJECT
public:
    // A Shell busy painting may take a while to answer.
    static constexpr int kCallTimeoutMs = 2000;

    explicit ShellOverlayClient(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Asks the Shell for the monitor and waits for the answer: only while the
    // host starts, so that a task arriving at once finds the screen known.
    void readMonitorNow();

    QRect primaryFrame() const override { return frame_; }
    QRect primaryWorkArea() const override { return workArea_; }
    void setGlowLayer(GlowLayer layer, const QList<Strip>& strips, double ratio) override;
    void placeGlow(const QRectF& frame) override;
    void fadeGlow(double alpha, double seconds) override;
    void setGlowMood(GlowLayer mood, bool reduceMotion) override;
    void boostGlow() override;
    void flashGlow() override;
    void rippleGlow(const QPointF& at) override;
    void showIsland(const QImage& picture, const QRectF& frame, const QRectF& clickable) override;
    void hideIsland() override;

    // When the overlays left the screen and when they could be back, on the
    // monotonic clock in nanoseconds: cast frames stamped in between lack them.
    struct Concealed {
        bool wereShown = false;
        qint64 hiddenAt = 0;
        qint64 backAt = 0;
    };
    // Takes both off the screen for one painted frame, or with `untilReveal`
    // until `reveal`; answers once that frame is painted, nothing when the
    // shell did not answer in time.
    QCoro::Task<std::optional<Concealed>> conceal(bool untilReveal);
    void reveal();

private Q_SLOTS:
    void onIslandClicked(double x, double y);
    void onMonitorsChanged();

private:
    QCoro::Task<> readMonitor();
    void takeMonitor(const QDBusMessage& reply);
    void send(const char* method, const QVariantList& arguments = {});

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    QRect frame_;
    QRect workArea_;
};

} // namespace platform::gnome
