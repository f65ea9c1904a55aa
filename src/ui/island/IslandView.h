#pragma once

#include "core/Clock.h"
#include "platform/Workspace.h"
#include "ui/island/CameraGlyph.h"
#include "ui/island/DrawnCheck.h"
#include "ui/island/IslandFx.h"
#include "ui/island/IslandKnobs.h"
#include "ui/island/IslandModel.h"
#include "ui/island/IslandShadow.h"
#include "ui/island/LaunchBadge.h"
#include "ui/island/ShotPicture.h"
#include "ui/island/StateOutlines.h"
#include "ui/island/StepList.h"

#include <QImage>
#include <QObject>
#include <QPainterPath>

namespace ui {

// The island drawn from its model. It reacts to the model's changes and tick
// counters at the clock's time, and paints any moment `t` into any painter,
// so a window shows it live and a test renders an exact moment.
class IslandView : public QObject {
    Q_OBJECT
public:
    // The window around the island leaves this much transparent room for the
    // shadow, the launch bump and the launch badge.
    static constexpr double kSideMargin = 50;
    static constexpr double kBottomMargin = 70;
    static constexpr double kHeaderHeight = 38;

    enum class BodyKind { asking, done, working, call };
    enum class Hit { outside, island, stop };

    IslandView(IslandModel& model, core::Clock& clock, platform::Workspace& workspace, QImage mascot = {});

    // Without a compositor the island is drawn opaque on its own black: no shadow, no blur.
    void setOpaque(bool opaque);

    // Draws the island at the top centre of `window`.
    void paint(QPainter& p, const QRectF& window, double t) const;
    // The island's outline in `window` at `t`: where clicks count.
    QPainterPath outline(const QRectF& window, double t) const;
    Hit hit(const QPointF& point, const QRectF& window, double t) const;
    // A click at `point`: Stop calls the model's `onStop`; elsewhere on the island it opens or closes it.
    void click(const QPointF& point, const QRectF& window);

    // From this time on nothing moves, apart from what animates for as long as
    // it shows (`animatesContinuously`).
    double stillFrom() const;
    bool animatesContinuously() const;
    // The island's current size (width with the launch bump, height) at `t`.
    QSizeF sizeAt(double t) const;
    IslandPhase phase() const { return k_.phase(); }

Q_SIGNALS:
    // Something started moving or changed: draw again.
    void changed();

private:
    struct Seen {
        bool visible = false;
        QSizeF size;
        IslandState state = IslandState::listening;
        QString word;
        BodyKind kind = BodyKind::call;
        bool bodyShown = false;
        bool wordsShown = false;
        bool typingOn = false;
        bool iconShown = false;
        bool stepShown = false;
        bool cameraShown = false;
        bool pictureShown = false;
        bool checkShown = false;
        int shotTick = 0;
        int launchTick = 0;
        int tapTick = 0;
        int jiggleTick = 0;
        int bounceTick = 0;
        int shakeTick = 0;
        int squeezeTick = 0;
    };

    void follow();
    void arrive(bool reduce);
    void leave(bool reduce);
    void launchBump(bool reduce);
    void animate(AnimatedValue& value, double target, const Motion& motion);
    BodyKind bodyKind() const;
    Seen look() const;
    Motion springOr(double reducedSeconds, bool reduce) const;

    QRectF islandRect(const QRectF& window, double t) const;
    void paintIsland(QPainter& p, const QRectF& rect, double t, bool reduce) const;
    void paintContent(QPainter& p, const QRectF& rect, double t, bool reduce) const;
    void paintHeader(QPainter& p, const QRectF& rect, double t, bool reduce) const;
    void paintLabel(QPainter& p, const QRectF& box, const QString& word, const QColor& color, bool single) const;
    void paintBody(QPainter& p, BodyKind kind, const QRectF& rect, double t) const;
    void paintAsking(QPainter& p, const QRectF& rect) const;
    void paintDone(QPainter& p, const QRectF& rect, double t) const;
    void paintWorking(QPainter& p, const QRectF& rect, double t, bool reduce) const;
    void paintCall(QPainter& p, const QRectF& rect) const;
    void paintStop(QPainter& p, const QRectF& button) const;
    std::optional<QRectF> stopButton(BodyKind kind, const QRectF& rect) const;

    IslandModel& m_;
    core::Clock& clock_;
    platform::Workspace& workspace_;
    QImage mascot_;
    bool opaque_ = false;

    IslandKnobs k_;
    AnimatedValue width_;
    AnimatedValue height_;
    AnimatedValue wordsIn_;
    AnimatedValue bodyIn_;
    AnimatedValue swap_;
    AnimatedValue typingIn_;
    AnimatedValue iconIn_;
    AnimatedValue stepIn_;
    AnimatedValue cameraIn_;
    AnimatedValue pictureIn_;
    AnimatedValue thinkingRim_;
    AnimatedValue askingRim_;
    AnimatedValue labelMix_;
    QList<AnimatedValue*> presences_;
    QString previousWord_;
    QColor previousColor_;
    BodyKind previousKind_ = BodyKind::call;
    IslandReactions reactions_;
    CameraGlyph camera_;
    ShotPicture picture_;
    DrawnCheck check_;
    LaunchBadge badge_;
    IslandShadow shadow_ { 14, 6 };
    StateOutlines outlines_;
    StepList steps_;
    Seen seen_;
};

// The word of a state as the island shows it.
QString stateWord(IslandState state);

} // namespace ui
