/*
 * Lays out and paints the header row from both ends. The right group goes first, moving a running
 * right edge inwards past the bars, camera, step counter and notch; the mascot and label then
 * start from the left, and the label gets what remains. The camera and counter give up their room
 * with the same animated value that fades them, so their neighbours slide instead of jumping.
 */
#include "ui/island/IslandView.h"

#include "ui/island/Bars.h"
#include "ui/island/Glyphs.h"
#include "ui/island/IslandColors.h"
#include "ui/island/IslandText.h"
#include "ui/island/Mascot.h"

#include <QPainter>

#include <algorithm>

namespace ui {

using colors::white;

namespace {

constexpr double kEdge = 14;
constexpr double kGap = 8;
constexpr double kRightGap = 9;
constexpr double kMascot = 24;
constexpr double kCamera = 13;

} // namespace

void IslandView::paintLabel(QPainter& p, const QRectF& box, const QString& word, const QColor& color, bool single) const
{
    if (single || m_.line().isEmpty()) {
        text::line(p, box, word, text::sans(single ? 12 : 11, QFont::DemiBold), color, Qt::ElideNone);
        return;
    }
    const QRectF upper(box.left(), box.center().y() - 13, box.width(), 14);
    const QRectF lower(box.left(), box.center().y() + 1, box.width(), 13);
    text::line(p, upper, word, text::sans(11, QFont::DemiBold), color, Qt::ElideNone);
    text::line(p, lower, m_.line(), text::sans(10), white(0.6), Qt::ElideRight);
}

void IslandView::paintHeader(QPainter& p, const QRectF& rect, double t, bool reduce) const
{
    const double height = std::max(m_.notchH(), kHeaderHeight);
    const QRectF row(rect.left() + kEdge, rect.top(), rect.width() - 2 * kEdge, height);
    const double base = p.opacity();
    const IslandState state = m_.state();
    const QColor tint = color(state);

    // Right group, from the right edge inwards.
    double right = row.right();
    drawBars(p, QRectF(right - kBarsWidth, row.top(), kBarsWidth, row.height()), tint, state, t);
    right -= kBarsWidth;
    const double camera = std::clamp(cameraIn_.valueAt(t), 0.0, 1.0);
    if (camera > 0.001) {
        p.save();
        p.setOpacity(base * camera);
        camera_.paint(p, QRectF(right - kRightGap - kCamera, row.top(), kCamera, row.height()), t);
        p.restore();
    }
    // At 0.5 the camera takes 11 of its full 22.
    right -= (kRightGap + kCamera) * camera;
    const double counter = std::clamp(stepIn_.valueAt(t), 0.0, 1.0);
    if (counter > 0.001) {
        const QFont font = text::sans(11, QFont::Medium);
        const QString label = QStringLiteral("Step %1").arg(m_.step());
        const double width = text::lineWidth(label, font) + 1;
        text::line(p, QRectF(right - kRightGap - width, row.top(), width, row.height()), label, font,
            white(0.55 * counter), Qt::ElideNone, Qt::AlignRight | Qt::AlignVCenter);
        right -= (kRightGap + width) * counter;
    }
    if (m_.notchW() > 0)
        right -= m_.notchW();

    // Left group: mascot, state label, launched icon.
    drawMascot(p, QRectF(row.left(), row.center().y() - kMascot / 2, kMascot, kMascot), mascot_);
    const double labelLeft = row.left() + kMascot + kGap;
    const double icon = std::clamp(iconIn_.valueAt(t), 0.0, 1.0);
    const bool single = m_.notchW() > 0 || m_.open() || m_.showsWords();
    const QString word = stateWord(state);
    // The font has to match the one `paintLabel` picks for the same `single`, or the measured
    // width would not fit the word.
    const double wordWidth
        = text::lineWidth(word, single ? text::sans(12, QFont::DemiBold) : text::sans(11, QFont::DemiBold));
    const double lineWidth = single ? 0 : text::lineWidth(m_.line(), text::sans(10));
    const double iconRoom = icon > 0.001 ? (kGap + 17) : 0;
    // The word's width is the floor because the word is drawn without eliding. The second line
    // gives way instead: with a word of 50, a line of 200 and 120 free, the label is 120 wide and
    // the line is elided.
    const double free = std::max(wordWidth, right - kGap - labelLeft - iconRoom);
    const double labelWidth = std::min(std::max(wordWidth, lineWidth) + 1, free);
    const QRectF labelBox(labelLeft, row.top(), labelWidth, row.height());
    const double mix = std::clamp(labelMix_.valueAt(t), 0.0, 1.0);
    p.save();
    // The old word fades out in the box measured for the new one. At a mix of 0.25 the old shows
    // at 0.75 and the new at 0.25.
    if (mix < 1 && previousWord_ != word) {
        p.setOpacity(base * (1 - mix));
        paintLabel(p, labelBox, previousWord_, previousColor_, single);
    }
    p.setOpacity(base * mix);
    paintLabel(p, labelBox, word, tint, single);
    p.restore();

    if (icon > 0.001) {
        // The icon grows from 0.3 to full size, passing 0.65 at halfway; with `reduce` it only
        // fades.
        const double scale = reduce ? 1 : 0.3 + 0.7 * icon;
        const QPointF centre(labelBox.right() + kGap + 8.5, row.center().y());
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(base * icon);
        // With the origin at the icon's centre, scaling grows it about its middle, which is why
        // the rectangles below are symmetric around zero.
        p.translate(centre);
        p.scale(scale, scale);
        // A link shows the globe even if there is also an icon image.
        if (m_.launchIsLink())
            glyphs::globe(p, QRectF(-6.5, -6.5, 13, 13), white(0.8));
        else if (!m_.launchIcon().isNull())
            p.drawImage(QRectF(-8.5, -8.5, 17, 17), m_.launchIcon());
        p.restore();
    }
}

} // namespace ui
