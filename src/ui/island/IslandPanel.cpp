/*
 * Hosts the island view in a top-level window and keeps the window's input region in step with the
 * drawn outline. A change in the view or in the reduced motion setting goes to animate(), which
 * asks the shared ticker for frames. Each frame repaints the visible panel, and each paint ends by
 * updating the regions, so they follow the outline as it moves. shape_ remembers the last region
 * sent, and clearing it forces the next one out.
 */
#include "ui/island/IslandPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ui {

IslandPanel::IslandPanel(IslandModel& model, core::Clock& clock, platform::Workspace& workspace,
    platform::Overlays& overlays, FrameTicker& ticker, QImage mascot)
    : QWidget(nullptr,
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus
            | Qt::NoDropShadowWindowHint)
    , overlays_(overlays)
    , ticker_(ticker)
    , view_(model, clock, workspace, std::move(mascot))
    , controller_(model, clock, *this)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    view_.setOpaque(!overlays_.composites());
    connect(&view_, &IslandView::changed, this, &IslandPanel::animate);
    connect(&ticker_, &FrameTicker::frame, this, [this] {
        if (isVisible())
            update();
    });
    connect(&overlays_, &platform::Overlays::compositingChanged, this, [this](bool composites) {
        view_.setOpaque(!composites);
        // The outline may be the same as before while the visible region now follows the other
        // rule, so the equality check must not stop the update.
        shape_ = QRegion();
        updateRegions();
    });
    connect(&overlays_, &platform::Overlays::screensChanged, &controller_, &IslandController::screensChanged);
    connect(&workspace, &platform::Workspace::reduceMotionChanged, this, &IslandPanel::animate);
}

IslandPanel::~IslandPanel()
{
    // The hold is registered under this pointer, which must not stay behind after the panel is
    // gone.
    ticker_.hold(this, false);
}

std::optional<QRectF> IslandPanel::screenFrame() const
{
    return knownRect(overlays_.screenFrame());
}

std::optional<QRectF> IslandPanel::screenWorkArea() const
{
    return knownRect(overlays_.screenWorkArea());
}

void IslandPanel::setFrame(const QRectF& frame)
{
    // Rounds outwards so that the window never cuts the frame: edges at 10.4 and 20.2 become 10
    // and 21.
    setGeometry(frame.toAlignedRect());
    updateRegions();
    update();
}

void IslandPanel::showAt(const QRectF& frame)
{
    // Adoption happens once per panel, and before the window is first shown.
    if (!adopted_) {
        overlays_.adopt(winId());
        adopted_ = true;
    }
    setGeometry(frame.toAlignedRect());
    show();
    raise();
    // Forces the regions out again on each showing. This comes after show(), because
    // updateRegions() does nothing while the panel is hidden.
    shape_ = QRegion();
    updateRegions();
    animate();
}

void IslandPanel::takeOffScreen()
{
    hide();
    ticker_.hold(this, false);
}

std::optional<quint32> IslandPanel::windowNumber() const
{
    if (!isVisible())
        return std::nullopt;
    return quint32(winId());
}

void IslandPanel::animate()
{
    // Changes are drawn on the frame clock, never at once: a burst of them
    // between two frames costs one frame, and no change waits behind a frame
    // it did not need. A still island gets one frame for the change.
    ticker_.runUntil(std::max(view_.stillFrom(), ticker_.now()));
    // Endless animation has no end time for runUntil(), so it holds the ticker instead, and only
    // while the panel can be seen.
    ticker_.hold(this, isVisible() && view_.animatesContinuously());
}

void IslandPanel::updateRegions()
{
    if (!isVisible())
        return;
    // The shape follows the island while it springs; X only hears of real changes.
    const double dpr = devicePixelRatioF();
    // The outline is in logical units and the region in device pixels: at a ratio of 2, a width of
    // 380 becomes 760.
    QTransform toPixels;
    toPixels.scale(dpr, dpr);
    const QPainterPath outline = view_.outline(QRectF(rect()), ticker_.now());
    const QRegion shape(toPixels.map(outline).toFillPolygon().toPolygon(), Qt::WindingFill);
    if (shape == shape_)
        return;
    shape_ = shape;
    overlays_.setInputRegion(winId(), shape);
    if (overlays_.composites())
        overlays_.setVisibleRegion(winId(), std::nullopt);
    else
        overlays_.setVisibleRegion(winId(), shape);
}

void IslandPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Source mode replaces the old pixels together with their alpha; blending a transparent colour
    // over them would leave them as they were.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), overlays_.composites() ? QColor(Qt::transparent) : QColor(Qt::black));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    view_.paint(p, QRectF(rect()), ticker_.now());
    p.end();
    updateRegions();
}

void IslandPanel::mousePressEvent(QMouseEvent* event)
{
    view_.click(event->position(), QRectF(rect()));
    event->accept();
}

} // namespace ui
