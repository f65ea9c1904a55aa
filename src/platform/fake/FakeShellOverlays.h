/*
 * Stands in for the shell that draws the glow and the island. Glow requests add text lines to
 * calls in the order they come, whereas island requests add no line and overwrite the fields for
 * the latest picture and its rectangles. In the other direction, a test raises the shell's signals
 * through appear and click.
 */
#pragma once

#include "platform/ShellOverlays.h"

#include <QStringList>

namespace platform::fake {

// Records what the overlays asked of the shell, one line per call, and keeps
// the last island picture.
class FakeShellOverlays final : public ShellOverlays {
    Q_OBJECT
public:
    using ShellOverlays::ShellOverlays;

    QRect primaryFrame() const override { return frame; }
    QRect primaryWorkArea() const override { return workArea; }
    // Only the layer's number and the count of strips are kept; the last argument is ignored.
    void setGlowLayer(GlowLayer layer, const QList<Strip>& strips, double) override
    {
        calls.append(QStringLiteral("layer %1 strips %2").arg(int(layer)).arg(strips.size()));
    }
    void placeGlow(const QRectF& at) override { calls.append(QStringLiteral("place %1,%2").arg(at.x()).arg(at.y())); }
    void fadeGlow(double alpha, double seconds) override
    {
        calls.append(QStringLiteral("fade %1 %2").arg(alpha).arg(seconds));
    }
    // The suffix appears only with reduced motion: "mood 1 still" against "mood 1".
    void setGlowMood(GlowLayer mood, bool reduceMotion) override
    {
        calls.append(QStringLiteral("mood %1%2").arg(int(mood)).arg(reduceMotion ? " still" : ""));
    }
    void boostGlow() override { calls.append(QStringLiteral("boost")); }
    void flashGlow() override { calls.append(QStringLiteral("flash")); }
    void rippleGlow(const QPointF& at) override
    {
        calls.append(QStringLiteral("ripple %1,%2").arg(at.x()).arg(at.y()));
    }
    void showIsland(const QImage& shown, const QRectF& at, const QRectF& where) override
    {
        picture = shown;
        islandFrame = at;
        clickable = where;
        // Counts each picture shown, even one equal to the last.
        ++islandFrames;
    }
    // An empty frame marks the island as hidden; the picture, the clickable area and the count
    // keep their last values.
    void hideIsland() override { islandFrame = QRectF(); }

    // The shell (re)starts, as when the person switches the extension on.
    void appear() { Q_EMIT shellAppeared(); }
    // Sent wherever the point lies; it is not checked against clickable.
    void click(QPointF at) { Q_EMIT islandClicked(at); }

    QRect frame { 0, 0, 1440, 900 };
    QRect workArea { 0, 32, 1440, 868 };
    QStringList calls;
    QImage picture;
    QRectF islandFrame;
    QRectF clickable;
    int islandFrames = 0;
};

} // namespace platform::fake
