/*
 * Turns model changes into timed animations and paints the island from them for a given moment.
 * follow() compares a new snapshot from look() with the last one in seen_ and starts arrivals,
 * fades and reactions for what differs. paint() only reads those values at `t`: it places the
 * shape, then paintIsland() fills it and paintContent() lays header, words and body inside.
 * Painting, outline() and hit() share islandRect(), so they agree on where the island is. Whoever
 * shows the view redraws on changed() and asks stillFrom() and animatesContinuously() how long to
 * keep going.
 */
#include "ui/island/IslandView.h"

#include "ui/island/BlurFade.h"
#include "ui/island/IslandColors.h"
#include "ui/island/IslandShape.h"
#include "ui/island/IslandText.h"
#include "ui/island/StateOutlines.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace ui {

using colors::kErrorRed;
using colors::white;

namespace {

// Seconds during which a screenshot still counts as new. With a shot at 10.0, opening the body at
// 10.4 plays the slide, opening it at 10.8 does not.
constexpr double kFreshShot = 0.6;

} // namespace

QString stateWord(IslandState state)
{
    switch (state) {
    case IslandState::listening:
        return QStringLiteral("Listening");
    case IslandState::speaking:
        return QStringLiteral("Speaking");
    case IslandState::thinking:
        return QStringLiteral("Thinking");
    case IslandState::muted:
        return QStringLiteral("Muted");
    case IslandState::working:
        return QStringLiteral("Working");
    case IslandState::asking:
        return QStringLiteral("Asking");
    case IslandState::done:
        return QStringLiteral("Done");
    case IslandState::error:
        return QStringLiteral("Error");
    }
    // Reached only by a value outside the enum. With no default case, a compiler that checks
    // switches can point out a newly added state.
    return {};
}

IslandView::IslandView(IslandModel& model, core::Clock& clock, platform::Workspace& workspace, QImage mascot)
    : m_(model)
    , clock_(clock)
    , workspace_(workspace)
    , mascot_(std::move(mascot))
    , k_(clock, 1, 0)
    , width_(clock, model.size().width())
    , height_(clock, model.size().height())
    , wordsIn_(clock, 0)
    , bodyIn_(clock, 0)
    , swap_(clock, 1)
    , typingIn_(clock, 0)
    , iconIn_(clock, 0)
    , stepIn_(clock, 0)
    , cameraIn_(clock, 0)
    , pictureIn_(clock, 0)
    , thinkingRim_(clock, 0)
    , askingRim_(clock, 0)
    , labelMix_(clock, 1)
    , presences_ { &width_, &height_, &wordsIn_, &bodyIn_, &swap_, &typingIn_, &iconIn_, &stepIn_, &cameraIn_,
        &pictureIn_, &thinkingRim_, &askingRim_, &labelMix_ }
    , camera_(clock)
    , picture_(clock)
    , check_(clock)
    , badge_(clock)
    , steps_(clock)
{
    for (Knobs* knobs :
        std::initializer_list<Knobs*> { &k_, &camera_.knobs(), &picture_.knobs(), &check_.knobs(), &badge_.knobs() })
        connect(knobs, &Knobs::changed, this, &IslandView::changed);
    connect(&m_, &IslandModel::changed, this, &IslandView::follow);
    // Start from what shows now without replaying old ticks; then arrive if visible.
    seen_ = look();
    // Clearing these flags makes follow() see a step from hidden to visible. Size, word and tick
    // counters stay equal to the model's, so the size does not animate and no earlier tap or
    // launch is played.
    seen_.visible = false;
    seen_.bodyShown = seen_.wordsShown = seen_.pictureShown = seen_.checkShown = false;
    previousWord_ = seen_.word;
    previousColor_ = color(seen_.state);
    previousKind_ = seen_.kind;
    follow();
}

void IslandView::setOpaque(bool opaque)
{
    opaque_ = opaque;
    Q_EMIT changed();
}

// Without a task the body is the call, whatever the state. With one, an error shares the done
// body, and the states not named here, such as listening or muted, show the working body.
IslandView::BodyKind IslandView::bodyKind() const
{
    if (!m_.taskActive())
        return BodyKind::call;
    const IslandState state = m_.state();
    if (state == IslandState::asking)
        return BodyKind::asking;
    if (state == IslandState::done || state == IslandState::error)
        return BodyKind::done;
    return BodyKind::working;
}

IslandView::Seen IslandView::look() const
{
    Seen s;
    s.visible = m_.visible();
    s.size = m_.size();
    s.state = m_.state();
    s.word = stateWord(s.state);
    s.kind = bodyKind();
    s.bodyShown = m_.open() && m_.visible();
    s.wordsShown = m_.showsWords() && m_.visible();
    s.typingOn = m_.typingOn();
    s.iconShown = m_.taskActive() && m_.iconInHeader();
    s.stepShown = m_.open() && m_.taskActive();
    s.cameraShown = m_.taskActive() && !m_.thumb().isNull();
    s.pictureShown = s.bodyShown && s.kind == BodyKind::working && !m_.thumb().isNull();
    // The done body also covers errors, so the check mark needs success as well.
    s.checkShown = s.bodyShown && s.kind == BodyKind::done && m_.success();
    s.shotTick = m_.shotTick();
    s.launchTick = m_.launchTick();
    s.tapTick = m_.tapTick();
    s.jiggleTick = m_.jiggleTick();
    s.bounceTick = m_.bounceTick();
    s.shakeTick = m_.shakeTick();
    s.squeezeTick = m_.squeezeTick();
    return s;
}

// With reduced motion a plain ease of the given length replaces the spring.
Motion IslandView::springOr(double reducedSeconds, bool reduce) const
{
    return reduce ? Motion::easeInOut(reducedSeconds) : Motion::springy(kSizeSpring);
}

void IslandView::animate(AnimatedValue& value, double target, const Motion& motion)
{
    // follow() passes nearly every value through here on each model change. Leaving a value alone
    // when it already heads for the target keeps a running animation from being restarted by an
    // unrelated change.
    if (value.target() == target)
        return;
    value.animate(target, motion);
    Q_EMIT changed();
}

void IslandView::follow()
{
    const bool reduce = workspace_.reduceMotion();
    const Seen now = look();
    // seen_ is replaced before anything starts, so each difference is handled once and the next
    // call compares with this snapshot.
    const Seen before = std::exchange(seen_, now);
    const double t = clock_.now();

    if (now.visible != before.visible)
        now.visible ? arrive(reduce) : leave(reduce);
    if (now.size != before.size) {
        const Motion motion = springOr(0.22, reduce);
        animate(width_, now.size.width(), motion);
        animate(height_, now.size.height(), motion);
    }
    if (now.word != before.word) {
        previousWord_ = before.word;
        previousColor_ = color(before.state);
        // labelMix_ normally rests at 1, the same target as below. Without the jump to 0,
        // animate() would find nothing to do and the new word would appear without a crossfade.
        labelMix_.set(0);
        animate(labelMix_, 1, Motion::easeInOut(0.25));
    }
    // The bodies crossfade only if one was showing. Otherwise the new kind simply comes in with
    // bodyIn_.
    if (now.kind != before.kind && before.bodyShown) {
        previousKind_ = before.kind;
        swap_.set(0);
        animate(swap_, 1, Motion::easeInOut(0.2));
    }
    const Motion fade = Motion::easeInOut(0.25);
    animate(bodyIn_, now.bodyShown ? 1 : 0, springOr(0.2, reduce));
    animate(wordsIn_, now.wordsShown ? 1 : 0, fade);
    animate(typingIn_, now.typingOn ? 1 : 0, springOr(0.2, reduce));
    animate(iconIn_, now.iconShown ? 1 : 0, springOr(0.2, reduce));
    animate(stepIn_, now.stepShown ? 1 : 0, springOr(0.2, reduce));
    animate(cameraIn_, now.cameraShown ? 1 : 0, Motion::easeInOut(0.2));
    // Depends on the picture alone and not on pictureShown, so closing the body leaves this at 1
    // and bodyIn_ does the fading.
    animate(pictureIn_, !m_.thumb().isNull() ? 1 : 0, springOr(0.2, reduce));
    animate(thinkingRim_, now.state == IslandState::thinking ? 1 : 0, Motion::easeInOut(0.3));
    animate(askingRim_, now.state == IslandState::asking ? 1 : 0, Motion::easeInOut(0.3));

    if (now.shotTick != before.shotTick && now.cameraShown)
        camera_.blink(reduce);
    const bool freshShot = t - m_.shotAt() < kFreshShot;
    // The slide plays for a recent shot, either when the picture comes into view or when another
    // shot replaces it while showing. Reopening the body later shows the picture without the
    // slide.
    if (now.pictureShown && freshShot && (!before.pictureShown || now.shotTick != before.shotTick))
        picture_.play(m_.slide(), reduce);
    if (now.checkShown && !before.checkShown) {
        check_.reset();
        check_.appear(reduce);
    }
    if (now.launchTick != before.launchTick) {
        launchBump(reduce);
        badge_.launch(reduce);
    }
    const std::pair<int Seen::*, IslandReaction> ticks[] = { { &Seen::tapTick, IslandReaction::tap },
        { &Seen::bounceTick, IslandReaction::bounce }, { &Seen::squeezeTick, IslandReaction::squeeze },
        { &Seen::jiggleTick, IslandReaction::jiggle }, { &Seen::shakeTick, IslandReaction::shake } };
    // Counters are compared for difference, not counted up: if tapTick goes from 3 to 5 between
    // two calls, one tap is played. Different reactions in the same pass start at the same `t`.
    for (const auto& [field, reaction] : ticks) {
        if (now.*field != before.*field) {
            reactions_.play(reaction, t);
            Q_EMIT changed();
        }
    }
    steps_.follow(m_.steps(), reduce);
    Q_EMIT changed();
}

void IslandView::arrive(bool reduce)
{
    const int gen = k_.begin();
    k_.setPhase(IslandPhase::shown, reduce ? Motion::easeOut(0.2) : Motion::springy(kArriveSpring));
    // The content starts fading in 0.12 s after the shape, so the black form is already on its way
    // when the text appears.
    k_.afterIfCurrent(0.12, gen, [this] { k_.setContentOn(true, Motion::easeOut(0.22)); });
}

void IslandView::leave(bool reduce)
{
    const int gen = k_.begin();
    const Motion motion = Motion::easeIn(reduce ? 0.2 : 0.3);
    k_.setPhase(IslandPhase::leaving, motion);
    k_.setContentOn(false, motion);
    // The fade takes at most 0.3 s, so at 0.65 s it is over. Going to hidden sooner would cut it
    // off, because paint() draws nothing in that phase. The bump is cleared too, so the next
    // arrival starts at the plain width.
    k_.afterIfCurrent(0.65, gen, [this] {
        k_.setPhase(IslandPhase::hidden, Motion::instant());
        k_.to(k_.bump, 0, Motion::instant());
    });
}

void IslandView::launchBump(bool reduce)
{
    if (reduce)
        return;
    const int gen = k_.begin();
    // The bump widens the island by 16 and is released after 0.18 s. It is added in sizeAt() and
    // kept apart from width_, so a change of the model's size can run at the same time.
    k_.to(k_.bump, 16, Motion::springy(kSizeSpring));
    k_.afterIfCurrent(0.18, gen, [this] { k_.to(k_.bump, 0, Motion::springy(kSizeSpring)); });
}

double IslandView::stillFrom() const
{
    // Nothing of a hidden island is drawn, whatever its values still do.
    if (k_.phase() == IslandPhase::hidden)
        return clock_.now();
    double until = std::max({ k_.stillFrom(), reactions_.stillFrom(), camera_.knobs().stillFrom(),
        picture_.knobs().stillFrom(), check_.knobs().stillFrom(), badge_.knobs().stillFrom() });
    for (const AnimatedValue* value : presences_)
        until = std::max(until, value->endsAt());
    // Moving steps have no end time to read here, so the answer stays at least half a second ahead
    // of the clock while they move.
    if (steps_.movingAt(clock_.now()))
        until = std::max(until, clock_.now() + 0.5);
    return until;
}

bool IslandView::animatesContinuously() const
{
    if (k_.phase() == IslandPhase::hidden)
        return false;
    const IslandState state = m_.state();
    // In these three states only the typing indicator can keep frames running, and only while the
    // island is open.
    const bool barsStill = state == IslandState::muted || state == IslandState::done || state == IslandState::error;
    return !barsStill || (m_.typingOn() && m_.open());
}

QSizeF IslandView::sizeAt(double t) const
{
    return { width_.valueAt(t) + k_.bump.valueAt(t), height_.valueAt(t) };
}

// Centred sideways and fixed to the window's top edge, so growth goes equally left and right, and
// down. In a window 400 wide, an island of 300 with a full bump of 16 runs from x = 42 to 358.
QRectF IslandView::islandRect(const QRectF& window, double t) const
{
    const QSizeF size = sizeAt(t);
    return { window.center().x() - size.width() / 2, window.top(), size.width(), size.height() };
}

QPainterPath IslandView::outline(const QRectF& window, double t) const
{
    if (k_.phase() == IslandPhase::hidden)
        return {};
    return islandOutline(islandRect(window, t));
}

void IslandView::paint(QPainter& p, const QRectF& window, double t) const
{
    if (k_.phase() == IslandPhase::hidden)
        return;
    const bool reduce = workspace_.reduceMotion();
    const QRectF rect = islandRect(window, t);
    const QRectF local(0, 0, rect.width(), rect.height());
    const double opacity = std::clamp(k_.appearOpacity.valueAt(t), 0.0, 1.0);
    const double scale = reduce ? 1 : std::max(0.0, k_.appearScale.valueAt(t));
    // Blur is dropped for reduced motion and also without a compositor, where the island stays on
    // its own black.
    const double blur = reduce || opaque_ ? 0 : std::max(0.0, k_.appearBlur.valueAt(t));
    const IslandFx fx = reactions_.at(t);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The arrival scales around the middle of the top edge, so the island grows out of the
    // screen's edge. Reactions then turn and scale around the island's own centre. Swapping the
    // two blocks would move both pivots.
    p.translate(rect.center().x(), rect.top());
    p.scale(scale, scale);
    p.translate(-rect.width() / 2, 0);
    if (!reduce) {
        p.translate(local.center() + QPointF(fx.x, 0));
        p.rotate(fx.rot);
        p.scale(fx.scale, fx.scale);
        p.translate(-local.center());
    }
    if (!opaque_)
        shadow_.draw(p, local, 0.45 * opacity);
    const auto island = [&](QPainter& q) {
        paintIsland(q, local, t, reduce);
        if (fx.red > 0) {
            q.save();
            q.setOpacity(q.opacity() * std::min(fx.red, 1.0));
            q.setPen(QPen(kErrorRed, 2.5));
            q.setBrush(Qt::NoBrush);
            q.drawPath(islandOutline(local));
            q.restore();
        }
    };
    // Below 0.3 the blur is skipped and the island is painted directly. The opacity goes to the
    // layer as an argument in one branch and onto the painter in the other, so it must not be set
    // before this choice.
    if (blur >= 0.3) {
        blurredLayer(p, local.adjusted(-8, -8, 8, 8), blur, opacity, island);
    } else {
        p.setOpacity(p.opacity() * opacity);
        island(p);
    }
    p.restore();

    // Painted after restore(), so the badge hangs 8 below the island's current height without
    // taking on its scale, rotation or opacity.
    if (!reduce)
        badge_.paint(
            p, QPointF(window.center().x(), window.top() + rect.height() + 8), m_.launchIsLink(), m_.launchIcon(), t);
}

void IslandView::paintIsland(QPainter& p, const QRectF& rect, double t, bool reduce) const
{
    const QPainterPath shape = islandOutline(rect);
    p.fillPath(shape, Qt::black);
    const double content = std::clamp(k_.contentOpacity.valueAt(t), 0.0, 1.0);
    if (content > 0.001) {
        const double base = p.opacity();
        p.save();
        p.setClipPath(shape, Qt::IntersectClip);
        p.setOpacity(base * content);
        paintContent(p, rect, t, reduce);
        p.restore();
    }
    QLinearGradient highlight(rect.topLeft(), QPointF(rect.left(), rect.center().y()));
    highlight.setColorAt(0, QColor(255, 255, 255, 56));
    highlight.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
    // The pen is 2 wide and centred on the outline. Clipping to the shape leaves only the inner
    // half, a line of light 1 wide that fades out by mid-height.
    p.setClipPath(shape, Qt::IntersectClip);
    p.setPen(QPen(QBrush(highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();
    // The rims belong to the settled phase: once leave() starts they are no longer drawn, whatever
    // their values are.
    if (k_.phase() == IslandPhase::shown) {
        outlines_.drawThinking(p, shape, t, reduce, std::clamp(thinkingRim_.valueAt(t), 0.0, 1.0));
        outlines_.drawAsking(p, shape, t, reduce, std::clamp(askingRim_.valueAt(t), 0.0, 1.0));
    }
}

void IslandView::paintContent(QPainter& p, const QRectF& rect, double t, bool reduce) const
{
    paintHeader(p, rect, t, reduce);
    // The body starts under the header or the notch, whichever is taller: a notch of 32 gives 38,
    // one of 44 gives 44. The height is held at zero or more because the island may be shorter
    // than that while its size animates.
    const double top = std::max(m_.notchH(), kHeaderHeight);
    const bool blur = !reduce && !opaque_;
    const QRectF below(rect.left(), rect.top() + top, rect.width(), std::max(0.0, rect.height() - top));
    blurFade(p, below, wordsIn_.valueAt(t), blur, [&](QPainter& q) {
        QColor ink(Qt::white);
        ink.setAlphaF(0.92);
        // Shortened on the left, so the end of the text stays readable as it grows.
        text::line(q, QRectF(below.left() + 18, below.top(), below.width() - 36, 17), m_.callText(),
            text::sans(13, QFont::Medium), ink, Qt::ElideLeft);
    });
    const double shown = std::clamp(bodyIn_.valueAt(t), 0.0, 1.0);
    if (shown <= 0.001)
        return;
    const double base = p.opacity();
    p.save();
    p.setOpacity(base * shown);
    const double mix = std::clamp(swap_.valueAt(t), 0.0, 1.0);
    const BodyKind kind = bodyKind();
    // Both bodies are drawn during a swap: at 0.25 the old one has 0.75 and the new one 0.25. If
    // the kind went back while the body was closed, both are the same and it is drawn once.
    if (mix < 1 && previousKind_ != kind)
        blurFade(p, below, 1 - mix, blur, [&](QPainter& q) { paintBody(q, previousKind_, below, t); });
    blurFade(p, below, mix, blur, [&](QPainter& q) { paintBody(q, kind, below, t); });
    p.restore();
}

} // namespace ui

namespace ui {

IslandView::Hit IslandView::hit(const QPointF& point, const QRectF& window, double t) const
{
    // An island that is leaving or hidden takes no clicks, even while it is still partly visible.
    if (k_.phase() != IslandPhase::shown)
        return Hit::outside;
    const QRectF rect = islandRect(window, t);
    if (!islandOutline(rect).contains(point))
        return Hit::outside;
    if (m_.open() && m_.visible()) {
        const double top = std::max(m_.notchH(), kHeaderHeight);
        // The same body rectangle that paintContent() hands to paintBody(). Change both together,
        // or Stop is hit in a different place from where it is drawn.
        const QRectF below(rect.left(), rect.top() + top, rect.width(), rect.height() - top);
        const std::optional<QRectF> button = stopButton(bodyKind(), below);
        if (button && button->contains(point))
            return Hit::stop;
    }
    return Hit::island;
}

void IslandView::click(const QPointF& point, const QRectF& window)
{
    switch (hit(point, window, clock_.now())) {
    case Hit::outside:
        return;
    case Hit::stop:
        if (m_.onStop)
            m_.onStop();
        return;
    case Hit::island:
        m_.setOpen(!m_.open());
        m_.refresh();
        return;
    }
}

} // namespace ui
