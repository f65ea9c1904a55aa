#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QUuid>

namespace ui {

enum class GlowMode { calm, thinking, done, error };

// An expanding ring where the assistant clicked, in overlay coordinates.
struct Ripple {
    QUuid id;
    QPointF at;
    double t0 = 0;

    bool operator==(const Ripple&) const = default;
};

// The screen-edge light. Times are seconds since 2001 on the host's clock.
class GlowModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    double flashAt() const { return flashAt_; }
    double shotAt() const { return shotAt_; }
    GlowMode mode() const { return mode_; }
    GlowMode prevMode() const { return prevMode_; }
    double modeAt() const { return modeAt_; }
    const QList<Ripple>& ripples() const { return ripples_; }
    bool active() const { return active_; }

    void setFlashAt(double value) { put(flashAt_, value); }
    void setShotAt(double value) { put(shotAt_, value); }
    void setMode(GlowMode value) { put(mode_, value); }
    void setPrevMode(GlowMode value) { put(prevMode_, value); }
    void setModeAt(double value) { put(modeAt_, value); }
    void setRipples(const QList<Ripple>& value) { put(ripples_, value); }
    void setActive(bool value) { put(active_, value); }

Q_SIGNALS:
    void changed();

private:
    template <typename T> void put(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    double flashAt_ = 0;
    double shotAt_ = -10;
    GlowMode mode_ = GlowMode::calm;
    GlowMode prevMode_ = GlowMode::calm;
    double modeAt_ = -10;
    QList<Ripple> ripples_;
    bool active_ = false;
};

// How much of mode `m`'s colours to draw at time `t`: a 0.6 s smooth-step
// cross-fade from the previous mode to the current one.
double weight(const GlowModel& model, GlowMode m, double t);

} // namespace ui
