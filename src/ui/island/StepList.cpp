/*
 * Keeps a short list of animated rows in step with a list of steps and paints them. follow matches
 * rows to steps by id, starts the motions for rows that arrive, shift, finish or leave, and drops
 * faded rows on a later call. paint and movingAt only read those motions at a given time, so a
 * caller can go on drawing between two calls of follow.
 */
#include "ui/island/StepList.h"

#include "ui/island/Glyphs.h"
#include "ui/island/IslandColors.h"
#include "ui/island/IslandText.h"

#include <QPainter>

#include <algorithm>

namespace ui {

using colors::kSuccessGreen;
using colors::white;

namespace {

constexpr double kPopWindow = 0.6;
const Motion kRowMotion = Motion::easeInOut(0.2);

} // namespace

// A new row starts at its final place but 8 points low and transparent; follow then animates lift
// to 0 and opacity to 1.
StepList::Row::Row(core::Clock& clock, const IslandStep& s, double top)
    : step(s)
    , y(clock, top)
    , lift(clock, 8)
    , opacity(clock, 0)
{
}

StepList::StepList(core::Clock& clock)
    : clock_(clock)
{
}

void StepList::popTick(Row& row, bool reduce)
{
    // A step that finished 0.6 s ago or earlier shows its tick without the pop. It still gets a
    // Knobs object, because a non-null pop tells follow that this finish has been handled.
    const bool pop = !reduce && clock_.now() - row.step.doneAt < kPopWindow;
    row.pop = std::make_unique<Knobs>(clock_, pop ? 0 : 1, 0);
    if (!pop)
        return;
    Knobs& k = *row.pop;
    k.to(k.scale, 1.25, Motion::springy(0.2, 0.8));
    k.after(0.15, [&k] { k.to(k.scale, 1, Motion::springy(0.25, 0.6)); });
}

void StepList::follow(const QList<IslandStep>& steps, bool reduce)
{
    std::erase_if(rows_, [&](const auto& row) { return row->leaving && !row->opacity.movingAt(clock_.now()); });
    // With seven steps, first is 2 and the rows sit at 0, 22, 44, 66 and 88.
    const qsizetype first = std::max<qsizetype>(0, steps.size() - kShown);
    // Each row counts as leaving until a shown step claims it below.
    for (auto& row : rows_)
        row->leaving = true;
    for (qsizetype i = first; i < steps.size(); ++i) {
        const IslandStep& step = steps[i];
        const double top = double(i - first) * (kRowHeight + kSpacing);
        auto found = std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) { return row->step.id == step.id; });
        Row* row;
        if (found == rows_.end()) {
            rows_.push_back(std::make_unique<Row>(clock_, step, top));
            row = rows_.back().get();
            row->lift.animate(0, kRowMotion);
            row->opacity.animate(1, kRowMotion);
        } else {
            row = found->get();
            // Animating only on a new target keeps repeated calls from restarting a motion under
            // way.
            if (row->y.target() != top)
                row->y.animate(top, kRowMotion);
            // A row that was fading out and is wanted again comes back from its present opacity.
            if (row->leaving && row->opacity.target() != 1)
                row->opacity.animate(1, kRowMotion);
        }
        row->leaving = false;
        const bool newlyDone = step.done && !row->pop;
        // The step is stored before popTick runs, since that reads doneAt from the row.
        row->step = step;
        if (newlyDone)
            popTick(*row, reduce);
        // Clearing pop lets a step that is reopened pop again when it next finishes.
        if (!step.done)
            row->pop.reset();
    }
    for (auto& row : rows_) {
        if (row->leaving && row->opacity.target() != 0)
            row->opacity.animate(0, kRowMotion);
    }
}

bool StepList::movingAt(double t) const
{
    return std::any_of(rows_.begin(), rows_.end(), [t](const auto& row) {
        return row->y.movingAt(t) || row->lift.movingAt(t) || row->opacity.movingAt(t)
            || (row->pop && row->pop->movingAt(t));
    });
}

void StepList::paint(QPainter& p, const QPointF& topLeft, double width, const QColor& color, double t) const
{
    const double base = p.opacity();
    for (const auto& row : rows_) {
        const double opacity = std::clamp(row->opacity.valueAt(t), 0.0, 1.0);
        if (opacity <= 0.001)
            continue;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(base * opacity);
        const double top = topLeft.y() + row->y.valueAt(t) + row->lift.valueAt(t);
        const QRectF slot(topLeft.x(), top, 12, kRowHeight);
        if (row->step.done) {
            // A springing scale may swing below zero, which would give the tick a negative size.
            const double scale = row->pop ? std::max(0.0, row->pop->scale.valueAt(t)) : 1;
            const double side = 12 * scale;
            glyphs::checkmarkCircle(p, QRectF(slot.center().x() - side / 2, slot.center().y() - side / 2, side, side),
                kSuccessGreen, Qt::black);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(slot.center(), 4, 4);
        }
        QColor ink(Qt::white);
        ink.setAlphaF(row->step.done ? 0.55 : 0.95);
        // The 12 point marker and the 8 point gap make up the 20 taken off the width.
        text::line(p, QRectF(slot.right() + 8, top, std::max(0.0, width - 20), kRowHeight), row->step.text,
            text::sans(12), ink);
        p.restore();
    }
}

} // namespace ui
