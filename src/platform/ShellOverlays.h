#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QRectF>

namespace platform {

// The glow's layers as the shell keeps them: one per mood, and the
// screenshot flash.
enum class GlowLayer { calm, thinking, done, error, flash };

// The overlays where our own windows cannot float above the others, let
// clicks through and stay unfocused (GNOME on Wayland): the desktop's shell
// shows what the host draws, and fades, breathes and ripples it itself.
// Calls reach a shell that is not there yet nowhere; `shellAppeared` tells
// when everything must be sent again.
class ShellOverlays : public QObject {
    Q_OBJECT
public:
    // The numbers captures leave out (a `WindowSet`) while each is shown.
    static constexpr quint32 kGlow = 1;
    static constexpr quint32 kIsland = 2;

    struct Strip {
        QRect device; // in device pixels of the screen
        QImage pixels;
    };

    using QObject::QObject;

    // The primary monitor and its work area in global points; empty while unknown.
    virtual QRect primaryFrame() const = 0;
    virtual QRect primaryWorkArea() const = 0;

    virtual void setGlowLayer(GlowLayer layer, const QList<Strip>& strips, double ratio) = 0;
    virtual void placeGlow(const QRectF& frame) = 0;
    // The whole glow's opacity, reached over `seconds`; at 0 it leaves the screen.
    virtual void fadeGlow(double alpha, double seconds) = 0;
    // Cross-fades to `mood`'s layer; the layers breathe unless motion is reduced.
    virtual void setGlowMood(GlowLayer mood, bool reduceMotion) = 0;
    // The click boost, the screenshot flash, and a ring at a global point.
    virtual void boostGlow() = 0;
    virtual void flashGlow() = 0;
    virtual void rippleGlow(const QPointF& at) = 0;

    // Shows `picture` over `frame` (global points); only `clickable` (in the
    // frame's points) takes clicks.
    virtual void showIsland(const QImage& picture, const QRectF& frame, const QRectF& clickable) = 0;
    virtual void hideIsland() = 0;

Q_SIGNALS:
    // A click on the island, in its frame's points.
    void islandClicked(QPointF at);
    void screensChanged();
    // The shell started drawing for us (again): what it showed is gone.
    void shellAppeared();
};

} // namespace platform
