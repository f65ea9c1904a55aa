/*
 * Paints a grid of captioned cells, one for each entry in a table of moments. An entry's callback
 * prepares a fresh GlowModel, and a fresh GlowView then paints it over a made-up desktop at the
 * time the entry names. No clock runs: event times are set relative to kT, which lets a cell
 * freeze an animation at an exact instant. Opaque entries take a detour through an image of their
 * own that is clipped to the band's shape.
 */
#include "GlowSheet.h"

#include "ui/glow/GlowView.h"

#include <QPainter>

#include <functional>

namespace {

constexpr QSize kScreen(640, 360);
constexpr int kColumns = 3;
constexpr int kCaption = 28;
constexpr int kGap = 16;
// The "now" of most moments. An event 0.15 s old is entered as kT - 0.15, that is 999.85.
constexpr double kT = 1000;

// t is the time to paint at, not a duration. The caption holds UTF-8, as one has a degree sign,
// and is decoded as such when drawn.
struct Moment {
    const char* caption;
    std::function<void(ui::GlowModel&)> set;
    double t = kT;
    bool reduce = false;
    bool opaque = false;
};

// A desktop to draw on: a light window on a dark wallpaper, so the band shows against both.
void desktop(QPainter& painter, QRect area)
{
    QLinearGradient wallpaper(area.topLeft(), area.bottomRight());
    wallpaper.setColorAt(0, QColor(38, 50, 72));
    wallpaper.setColorAt(1, QColor(24, 28, 40));
    painter.fillRect(area, wallpaper);
    // On a 640 by 360 screen this leaves 128 at each side, 72 above and 90 below, so a window of
    // 384 by 198.
    const QRect window = area.adjusted(area.width() / 5, area.height() / 5, -area.width() / 5, -area.height() / 4);
    painter.fillRect(window, QColor(236, 238, 242));
    // Pulls the bottom edge up until a title bar 22 pixels high remains.
    painter.fillRect(window.adjusted(0, 0, 0, -(window.height() - 22)), QColor(210, 214, 222));
}

// Sets a mode that began the given number of seconds before kT. With 10 the change is long past,
// while 0.3 with two different modes catches the change under way.
void mode(ui::GlowModel& model, ui::GlowMode now, ui::GlowMode before, double since)
{
    model.setPrevMode(before);
    model.setMode(now);
    model.setModeAt(kT - since);
}

} // namespace

QImage glowSheet()
{
    using ui::GlowMode;
    const QList<Moment> moments {
        { "calm: acting", [](ui::GlowModel& m) { mode(m, GlowMode::calm, GlowMode::calm, 10); } },
        { "thinking: waiting for the service",
            [](ui::GlowModel& m) { mode(m, GlowMode::thinking, GlowMode::thinking, 10); } },
        { "thinking, 1.5 s later (turned 90°)",
            [](ui::GlowModel& m) { mode(m, GlowMode::thinking, GlowMode::thinking, 10); }, kT + 1.5 },
        { "calm to thinking, halfway", [](ui::GlowModel& m) { mode(m, GlowMode::thinking, GlowMode::calm, 0.3); } },
        { "done", [](ui::GlowModel& m) { mode(m, GlowMode::done, GlowMode::done, 10); } },
        { "error", [](ui::GlowModel& m) { mode(m, GlowMode::error, GlowMode::error, 10); } },
        { "screenshot flash at its peak", [](ui::GlowModel& m) { m.setShotAt(kT); } },
        { "flash 0.225 s later (a quarter)", [](ui::GlowModel& m) { m.setShotAt(kT - 0.225); } },
        { "click: boost and ripples 0.15 s in",
            [](ui::GlowModel& m) {
                m.setFlashAt(kT - 0.15);
                m.setRipples({ { QUuid::createUuid(), QPointF(320, 180), kT - 0.15 } });
            } },
        { "ripples 0.35 s in",
            [](ui::GlowModel& m) {
                // Without setFlashAt() this cell has the ripples but not the boost of the click
                // before it.
                m.setRipples({ { QUuid::createUuid(), QPointF(320, 180), kT - 0.35 } });
            } },
        { "breathing out (weakest)", [](ui::GlowModel&) {}, 2.7 },
        { "less motion: still, no ripples",
            [](ui::GlowModel& m) {
                mode(m, GlowMode::thinking, GlowMode::thinking, 10);
                // The ripple is set although the caption promises none, so the picture shows what
                // the reduce flag does with it.
                m.setRipples({ { QUuid::createUuid(), QPointF(320, 180), kT - 0.15 } });
            },
            kT, true },
        { "no compositor: the inner line, solid", [](ui::GlowModel& m) { mode(m, GlowMode::calm, GlowMode::calm, 10); },
            kT, false, true },
        { "no compositor: thinking", [](ui::GlowModel& m) { mode(m, GlowMode::thinking, GlowMode::thinking, 10); },
            kT + 1.5, false, true },
        { "no compositor: screenshot flash", [](ui::GlowModel& m) { m.setShotAt(kT); }, kT, false, true },
    };
    // Rounds up, so a partly filled last row still gets its space: 15 moments make 5 rows, 16
    // would make 6.
    const int rows = int((moments.size() + kColumns - 1) / kColumns);
    QImage sheet(kColumns * kScreen.width() + (kColumns + 1) * kGap,
        rows * (kScreen.height() + kCaption) + (rows + 1) * kGap, QImage::Format_RGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    for (int i = 0; i < moments.size(); ++i) {
        const Moment& moment = moments[i];
        const QPoint corner(kGap + (i % kColumns) * (kScreen.width() + kGap),
            kGap + (i / kColumns) * (kScreen.height() + kCaption + kGap));
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(QRect(corner, QSize(kScreen.width(), kCaption)), Qt::AlignLeft | Qt::AlignVCenter,
            QString::fromUtf8(moment.caption));
        const QRect screen(corner + QPoint(0, kCaption), kScreen);
        desktop(painter, screen);
        ui::GlowModel model;
        model.setActive(true);
        // Lies before the earliest paint time, 2.7, so the age of the mode is never negative. The
        // callback runs afterwards and can replace it.
        model.setModeAt(-10);
        moment.set(model);
        ui::GlowView view;
        // The shift and clip belong to one cell. If they were kept, the next caption would be
        // drawn displaced and cut off.
        painter.save();
        painter.translate(screen.topLeft());
        if (moment.opaque) {
            // What X shows without a compositor: the window's own pixels over black, inside its shape only.
            QImage window(kScreen, QImage::Format_ARGB32_Premultiplied);
            window.fill(Qt::black);
            QPainter glow(&window);
            view.paint(glow, kScreen, 1, model, { moment.t, moment.reduce, 1, 1, true });
            glow.end();
            painter.setClipRegion(view.band(kScreen, 1).solidRegion());
            painter.drawImage(0, 0, window);
        } else {
            // Keeps the glow from spilling over the caption and the neighbouring cells.
            painter.setClipRect(QRect(QPoint(0, 0), kScreen));
            view.paint(painter, kScreen, 1, model, { moment.t, moment.reduce, 1, 1 });
        }
        painter.restore();
    }
    return sheet;
}
