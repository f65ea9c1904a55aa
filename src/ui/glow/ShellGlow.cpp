/*
 * Drives a glow that the desktop's shell animates, sending it layers and events instead of frames.
 * showOn() places the glow and sets its mood; from then on modelChanged() compares the model with
 * seen_ and passes on what differs. sent_ holds the layers already delivered, so ensureLayer()
 * runs before a call that uses a layer, and sent_ is emptied when the size, the screens or the
 * shell change. fade_ follows the same fades on the host's clock, to answer alpha() and run
 * completions.
 */
#include "ui/glow/ShellGlow.h"

namespace ui {

namespace {

platform::GlowLayer layerOf(GlowMode mode)
{
    switch (mode) {
    case GlowMode::calm:
        return platform::GlowLayer::calm;
    case GlowMode::thinking:
        return platform::GlowLayer::thinking;
    case GlowMode::done:
        return platform::GlowLayer::done;
    case GlowMode::error:
        return platform::GlowLayer::error;
    }
    return platform::GlowLayer::calm;
}

GlowMode modeOf(platform::GlowLayer layer)
{
    switch (layer) {
    case platform::GlowLayer::thinking:
        return GlowMode::thinking;
    case platform::GlowLayer::done:
        return GlowMode::done;
    case platform::GlowLayer::error:
        return GlowMode::error;
    case platform::GlowLayer::calm:
    // The flash belongs to no mode; ensureLayer() picks it out before it asks for one.
    case platform::GlowLayer::flash:
        break;
    }
    return GlowMode::calm;
}

} // namespace

ShellGlow::ShellGlow(core::Clock& clock, platform::Workspace& workspace, platform::ShellOverlays& shell)
    : clock_(clock)
    , workspace_(workspace)
    , shell_(shell)
    , fade_(clock)
{
    connect(&workspace_, &platform::Workspace::reduceMotionChanged, this, [this] {
        if (onScreen_)
            showMood();
    });
    // A shell that starts again has forgotten everything it was sent.
    connect(&shell_, &platform::ShellOverlays::shellAppeared, this, [this] {
        // Must come before showMood(), which would otherwise skip the layer as already delivered.
        sent_.clear();
        if (!onScreen_)
            return;
        shell_.placeGlow(frame_);
        showMood();
        shell_.fadeGlow(fade_.alpha(), 0);
    });
    connect(&shell_, &platform::ShellOverlays::screensChanged, this, [this] { sent_.clear(); });
}

ShellGlow::~ShellGlow()
{
    // The shell would keep breathing it.
    if (onScreen_)
        shell_.fadeGlow(0, 0);
}

void ShellGlow::watch(const GlowModel& model)
{
    model_ = &model;
    connect(&model, &GlowModel::changed, this, &ShellGlow::modelChanged);
}

std::optional<QRectF> ShellGlow::mainScreenFrame() const
{
    const QRect frame = shell_.primaryFrame();
    if (frame.isEmpty())
        return std::nullopt;
    return QRectF(frame);
}

void ShellGlow::showOn(const QRectF& frame)
{
    // The strips depend on the size alone, so a move to another position keeps them.
    if (frame.size() != frame_.size())
        sent_.clear();
    frame_ = frame;
    onScreen_ = true;
    // Starting from the model's present times keeps an earlier click or screenshot from being
    // replayed as new when the glow appears.
    if (model_)
        seen_ = Seen { model_->mode(), model_->flashAt(), model_->shotAt(), {} };
    shell_.placeGlow(frame_);
    showMood();
}

void ShellGlow::takeOffScreen()
{
    onScreen_ = false;
    shell_.fadeGlow(0, 0);
}

void ShellGlow::fadeTo(double alpha, double seconds, std::function<void()> done)
{
    // The host draws nothing here, so there is nothing to do for `ended`.
    fade_.start(alpha, seconds, std::move(done), {});
    shell_.fadeGlow(alpha, seconds);
}

std::optional<quint32> ShellGlow::windowNumber() const
{
    if (!onScreen_)
        return std::nullopt;
    return platform::ShellOverlays::kGlow;
}

void ShellGlow::showMood()
{
    const GlowMode mode = model_ ? model_->mode() : GlowMode::calm;
    ensureLayer(layerOf(mode));
    shell_.setGlowMood(layerOf(mode), workspace_.reduceMotion());
}

void ShellGlow::ensureLayer(platform::GlowLayer layer)
{
    if (sent_.contains(layer))
        return;
    const QSize size = frame_.size().toSize();
    // `strips` refers into the view's cache. The band() calls below repeat this size and ratio, so
    // they rebuild nothing and the images stay in place.
    const GlowView::Strips& strips
        = layer == platform::GlowLayer::flash ? view_.flashLayer(size, 1) : view_.stillLayer(size, 1, modeOf(layer));
    QList<platform::ShellOverlays::Strip> sent;
    for (size_t s = 0; s < strips.size(); ++s)
        sent.append({ view_.band(size, 1).strips()[s].device, strips[s] });
    shell_.setGlowLayer(layer, sent, 1);
    sent_.insert(layer);
}

void ShellGlow::modelChanged()
{
    if (!model_ || !onScreen_)
        return;
    // changed() doesn't say which field was set, and each setter emits it separately, so every
    // field is compared with what was last passed on.
    const GlowModel& model = *model_;
    if (model.mode() != seen_.mode) {
        seen_.mode = model.mode();
        showMood();
    }
    if (model.flashAt() != seen_.flashAt) {
        seen_.flashAt = model.flashAt();
        shell_.boostGlow();
    }
    if (model.shotAt() != seen_.shotAt) {
        seen_.shotAt = model.shotAt();
        ensureLayer(platform::GlowLayer::flash);
        shell_.flashGlow();
    }
    QSet<QUuid> ripples;
    for (const Ripple& ripple : model.ripples()) {
        ripples.insert(ripple.id);
        if (!seen_.ripples.contains(ripple.id))
            shell_.rippleGlow(ripple.at);
    }
    // Replaced rather than added to, so ids that have left the model are forgotten and the set
    // can't keep growing.
    seen_.ripples = ripples;
}

} // namespace ui
