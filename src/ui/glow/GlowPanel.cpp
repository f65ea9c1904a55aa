#include "ui/glow/GlowPanel.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace ui {

GlowPanel::GlowPanel(
    core::Clock& clock, platform::Workspace& workspace, platform::Overlays& overlays, FrameTicker& ticker)
    : QWidget(nullptr,
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowTransparentForInput
            | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , clock_(clock)
    , workspace_(workspace)
    , overlays_(overlays)
    , ticker_(ticker)
    , fade_(clock)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&ticker_, &FrameTicker::frame, this, &GlowPanel::frame);
    connect(&overlays_, &platform::Overlays::compositingChanged, this, [this] {
        applyShape();
        update();
    });
    connect(&workspace_, &platform::Workspace::reduceMotionChanged, this, [this] { keepFrames(); });
    connect(&overlays_, &platform::Overlays::screensChanged, this, [this] {
        if (!onScreen_)
            return;
        setGeometry(overlays_.screenFrame());
        applyShape();
        update();
    });
}

GlowPanel::~GlowPanel()
{
    ticker_.hold(this, false);
}

void GlowPanel::watch(const GlowModel& model)
{
    model_ = &model;
    // Made an overlay now, before the island is: later overlays stay above earlier ones.
    adopt();
    connect(&model, &GlowModel::changed, this, [this] {
        if (onScreen_)
            keepFrames();
    });
}

std::optional<QRectF> GlowPanel::mainScreenFrame() const
{
    const QRectF frame = overlays_.screenInGlobalPoints();
    if (frame.isEmpty())
        return std::nullopt;
    return frame;
}

void GlowPanel::adopt()
{
    if (adopted_)
        return;
    overlays_.adopt(winId());
    overlays_.setInputRegion(winId(), QRegion());
    adopted_ = true;
}

void GlowPanel::showOn(const QRectF&)
{
    adopt();
    setGeometry(overlays_.screenFrame());
    onScreen_ = true;
    applyShape();
    show();
    keepFrames();
}

void GlowPanel::takeOffScreen()
{
    // Cut to nothing rather than unmapped: unmapping (or shrinking) a
    // translucent window left the island above it drawn on black wherever only
    // the bare root was below, until the island left, under every compositing
    // manager we tried.
    onScreen_ = false;
    applyShape();
    ticker_.hold(this, false);
    painted_ = QRegion();
}

double GlowPanel::alpha() const
{
    return fade_.alpha();
}

void GlowPanel::fadeTo(double alpha, double seconds, std::function<void()> done)
{
    fade_.start(alpha, seconds, std::move(done), [this] { keepFrames(); });
    keepFrames();
}

std::optional<quint32> GlowPanel::windowNumber() const
{
    if (!onScreen_)
        return std::nullopt;
    return quint32(winId());
}

GlowMoment GlowPanel::moment() const
{
    return { clock_.now(), workspace_.reduceMotion(), alpha(), overlays_.globalPointsPerUnit(),
        !overlays_.composites() };
}

void GlowPanel::keepFrames()
{
    if (!model_ || !onScreen_)
        return;
    const GlowModel& model = *model_;
    // Breathing and the turning rainbow never rest; with less motion only the
    // fades, the flash and the ripples need frames, and only until they end.
    const bool moving = model.active() && !workspace_.reduceMotion() && alpha() > 0;
    ticker_.hold(this, moving);
    const double until = std::max(fade_.ends(), GlowView::passingMotionEnds(model));
    if (until > clock_.now())
        ticker_.runUntil(until);
    frame();
}

void GlowPanel::frame()
{
    if (!model_ || !onScreen_)
        return;
    const QRegion dirty = view_.dirtyRegion(size(), devicePixelRatioF(), *model_, moment());
    // What the last frame drew must also go, such as a ripple that has ended.
    update(dirty + painted_);
    painted_ = dirty;
}

void GlowPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (model_)
        view_.paint(painter, size(), devicePixelRatioF(), *model_, moment());
}

void GlowPanel::applyShape()
{
    if (!adopted_)
        return;
    if (!onScreen_)
        overlays_.setVisibleRegion(winId(), QRegion());
    else if (overlays_.composites())
        overlays_.setVisibleRegion(winId(), std::nullopt);
    else
        overlays_.setVisibleRegion(winId(), view_.band(size(), devicePixelRatioF()).solidRegion());
}

} // namespace ui
