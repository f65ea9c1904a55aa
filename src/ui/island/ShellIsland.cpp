/*
 * Shows the island by painting the view into an image and handing it to the desktop shell, instead
 * of owning a window. The controller sets the frame and visibility through the IslandWindow
 * methods; changes in the view go to animate(), which keeps the ticker running and queues a
 * drawing. onScreen_ guards the drawing paths, so nothing is sent after takeOffScreen().
 */
#include "ui/island/ShellIsland.h"

#include <QPainter>
#include <QTimer>

namespace ui {

ShellIsland::ShellIsland(IslandModel& model, core::Clock& clock, platform::Workspace& workspace,
    platform::ShellOverlays& shell, FrameTicker& ticker, QImage mascot)
    : shell_(shell)
    , ticker_(ticker)
    , view_(model, clock, workspace, std::move(mascot))
    , controller_(model, clock, *this)
{
    connect(&view_, &IslandView::changed, this, &ShellIsland::animate);
    connect(&ticker_, &FrameTicker::frame, this, [this] {
        if (onScreen_)
            draw();
    });
    connect(&shell_, &platform::ShellOverlays::islandClicked, this, [this](QPointF at) {
        // Clicks are tested in the same rectangle, starting at the origin, that draw() paints
        // into.
        if (onScreen_)
            view_.click(at, QRectF(QPointF(), frame_.size()));
    });
    connect(&shell_, &platform::ShellOverlays::screensChanged, &controller_, &IslandController::screensChanged);
    connect(&shell_, &platform::ShellOverlays::shellAppeared, this, [this] {
        controller_.screensChanged();
        drawSoon();
    });
    connect(&workspace, &platform::Workspace::reduceMotionChanged, this, &ShellIsland::animate);
}

ShellIsland::~ShellIsland()
{
    ticker_.hold(this, false);
    // The shell would keep showing the last picture.
    if (onScreen_)
        shell_.hideIsland();
}

std::optional<quint32> ShellIsland::windowNumber() const
{
    if (!onScreen_)
        return std::nullopt;
    return platform::ShellOverlays::kIsland;
}

std::optional<QRectF> ShellIsland::screenFrame() const
{
    return knownRect(shell_.primaryFrame());
}

std::optional<QRectF> ShellIsland::screenWorkArea() const
{
    return knownRect(shell_.primaryWorkArea());
}

void ShellIsland::setFrame(const QRectF& frame)
{
    frame_ = frame;
    drawSoon();
}

void ShellIsland::showAt(const QRectF& frame)
{
    frame_ = frame;
    onScreen_ = true;
    animate();
}

void ShellIsland::takeOffScreen()
{
    // Cleared first: a drawing still queued checks this flag when it runs and does nothing.
    onScreen_ = false;
    ticker_.hold(this, false);
    shell_.hideIsland();
}

void ShellIsland::animate()
{
    // Ends with the last timed animation; the hold below covers motion without an end, and is
    // released when that stops.
    ticker_.runUntil(view_.stillFrom());
    ticker_.hold(this, onScreen_ && view_.animatesContinuously());
    drawSoon();
}

void ShellIsland::drawSoon()
{
    // One model change can emit changed() many times. They share a single drawing on the next turn
    // of the event loop.
    if (drawQueued_)
        return;
    drawQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        drawQueued_ = false;
        if (onScreen_)
            draw();
    });
}

void ShellIsland::draw()
{
    const QSize size = frame_.size().toSize();
    if (size.isEmpty())
        return;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QRectF window(QPointF(), frame_.size());
    QPainter painter(&picture);
    view_.paint(painter, window, ticker_.now());
    // The painter must be finished with the image before it is handed on.
    painter.end();
    // The last argument is the outline's bounds within the picture, empty while the island is
    // hidden.
    shell_.showIsland(picture, frame_, view_.outline(window, ticker_.now()).boundingRect());
}

} // namespace ui
