#pragma once

#include "ui/glow/GlowWindow.h"

#include <QList>

// Records what the glow asked of its window; fades complete when the test says so.
class FakeGlowWindow final : public ui::GlowWindow {
public:
    std::optional<QRectF> mainScreenFrame() const override { return screen; }
    void showOn(const QRectF& frame) override
    {
        onScreen = true;
        shownFrame = frame;
    }
    void takeOffScreen() override { onScreen = false; }
    double alpha() const override { return currentAlpha; }
    void fadeTo(double alpha, double seconds, std::function<void()> done) override
    {
        fades.append({ alpha, seconds });
        pendingDone = std::move(done);
        targetAlpha = alpha;
    }

    // Ends the running fade as an animation would.
    void completeFade()
    {
        currentAlpha = targetAlpha;
        if (auto done = std::exchange(pendingDone, {}))
            done();
    }

    struct Fade {
        double alpha;
        double seconds;
    };
    std::optional<QRectF> screen = QRectF(0, 0, 1440, 900);
    bool onScreen = false;
    QRectF shownFrame;
    double currentAlpha = 0;
    double targetAlpha = 0;
    QList<Fade> fades;
    std::function<void()> pendingDone;
};
