/*
 * Paints the island's body, with one layout for each body kind and a stop button over those that
 * have one. Layouts flow down from the top of the rectangle while the button hangs from its
 * bottom, so the rectangle must be tall enough to keep them apart. Words and pictures come from
 * the model at paint time, and the working layout also samples animated values at `t`.
 */
#include "ui/island/IslandView.h"

#include "ui/island/BlurFade.h"
#include "ui/island/Glyphs.h"
#include "ui/island/IslandColors.h"
#include "ui/island/IslandText.h"
#include "ui/island/TypingRow.h"

#include <QPainter>

#include <algorithm>

namespace ui {

using colors::kAskingOrange;
using colors::kErrorRed;
using colors::white;

namespace {

constexpr double kStopHeight = 36;

} // namespace

// Gives the button's place, or nothing for kinds without one. It sits 12 above the bottom edge; in
// a rectangle 300 wide it is 264 wide when asking and 268 when working.
std::optional<QRectF> IslandView::stopButton(BodyKind kind, const QRectF& rect) const
{
    switch (kind) {
    case BodyKind::asking:
        return QRectF(rect.left() + 18, rect.bottom() - 12 - kStopHeight, rect.width() - 36, kStopHeight);
    case BodyKind::working:
        return QRectF(rect.left() + 16, rect.bottom() - 12 - kStopHeight, rect.width() - 32, kStopHeight);
    case BodyKind::done:
    case BodyKind::call:
        break;
    }
    return std::nullopt;
}

void IslandView::paintStop(QPainter& p, const QRectF& button) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(white(0.1));
    p.drawRoundedRect(button, button.height() / 2, button.height() / 2);
    text::line(
        p, button, QStringLiteral("Stop"), text::sans(13, QFont::DemiBold), kErrorRed, Qt::ElideNone, Qt::AlignCenter);
    p.restore();
}

void IslandView::paintBody(QPainter& p, BodyKind kind, const QRectF& rect, double t) const
{
    switch (kind) {
    case BodyKind::asking:
        paintAsking(p, rect);
        break;
    case BodyKind::done:
        paintDone(p, rect, t);
        break;
    case BodyKind::working:
        paintWorking(p, rect, t, workspace_.reduceMotion());
        break;
    case BodyKind::call:
        paintCall(p, rect);
        break;
    }
    if (const std::optional<QRectF> button = stopButton(kind, rect))
        paintStop(p, *button);
}

void IslandView::paintAsking(QPainter& p, const QRectF& rect) const
{
    const double width = rect.width() - 36;
    double y = rect.top() + 8;
    // The result is the height the question took, so the hint below follows it however far the
    // text wraps.
    y += text::wrapped(
        p, QPointF(rect.left() + 18, y), width, m_.question(), text::sans(15, QFont::DemiBold), kAskingOrange, 5);
    y += 6;
    text::line(p, QRectF(rect.left() + 18, y, width, 16), QStringLiteral("Answer me in the call"), text::sans(12),
        white(0.55));
}

void IslandView::paintDone(QPainter& p, const QRectF& rect, double t) const
{
    const QRectF mark(rect.left() + 18, rect.top() + 6, 18, 18);
    if (m_.success())
        check_.paint(p, mark, t);
    else
        glyphs::exclamationCircle(p, mark.adjusted(1, 1, -1, -1), kErrorRed, Qt::black);
    // The summary starts 46 from the left edge and stops 18 short of the right, which leaves 236
    // of a width of 300.
    const double left = mark.right() + 10;
    text::wrapped(
        p, QPointF(left, rect.top() + 6), rect.right() - 18 - left, m_.summary(), text::sans(14), white(0.92), 5);
}

void IslandView::paintWorking(QPainter& p, const QRectF& rect, double t, bool reduce) const
{
    const double left = rect.left() + 16;
    const double width = rect.width() - 32;
    double y = rect.top() + 2;

    const QFont doingFont = text::sans(15, QFont::Medium);
    const QString in = m_.appName().isEmpty() ? QString() : QStringLiteral("in ") + m_.appName();
    // The app name gets at most half the row and the activity text what is left after a gap of 6.
    // In a row of 300, a name measuring 200 is cut to 150 and the activity may take 144.
    const double inWidth = in.isEmpty() ? 0 : std::min(text::lineWidth(in, text::sans(12)) + 1, width / 2);
    const double doingWidth = std::min(text::lineWidth(m_.doing(), doingFont) + 1, width - (inWidth ? inWidth + 6 : 0));
    text::line(p, QRectF(left, y, doingWidth, 20), m_.doing(), doingFont, Qt::white);
    if (!in.isEmpty())
        text::line(p, QRectF(left + doingWidth + 6, y + 1, inWidth, 20), in, text::sans(12), white(0.45));
    y += 20 + 8;

    const double typing = std::clamp(typingIn_.valueAt(t), 0.0, 1.0);
    if (typing > 0.001) {
        const QRectF row(left, y, width, 20);
        blurFade(p, row.adjusted(-4, -4, 4, 4), typing, !reduce && !opaque_,
            [&](QPainter& q) { drawTypingRow(q, row, m_.typed(), t); });
    }
    // The 28 is the row's 20 plus a gap of 8. Scaling it by `typing` makes everything below slide:
    // at 0.5 it moves down by 14.
    y += 28 * typing;

    if (!m_.thumb().isNull()) {
        const double shown = std::clamp(pictureIn_.valueAt(t), 0.0, 1.0);
        const double base = p.opacity();
        p.save();
        // `setOpacity` replaces the painter's value, so the fade is multiplied by the value it had
        // on entry.
        p.setOpacity(base * shown);
        text::line(p, QRectF(left, y, width, 14), QStringLiteral("What I see").toUpper(),
            text::sans(10, QFont::DemiBold), white(0.45));
        picture_.paint(p,
            QRectF(left + (width - ShotPicture::kWidth) / 2, y + 22, ShotPicture::kWidth, ShotPicture::kHeight),
            m_.thumb(), t);
        p.restore();
        // This must match the offsets above: caption 14, gap 8, picture, gap 8. Unlike the typing
        // row, the picture takes its full height as soon as there is a thumbnail, and only its
        // opacity follows `shown`.
        y += 14 + 8 + ShotPicture::kHeight + 8;
    }

    steps_.paint(p, QPointF(left, y), width, color(m_.state()), t);
}

void IslandView::paintCall(QPainter& p, const QRectF& rect) const
{
    // A call without text of its own shows the word for the current state.
    const QString words = m_.callText().isEmpty() ? stateWord(m_.state()) : m_.callText();
    text::wrapped(
        p, QPointF(rect.left() + 18, rect.top() + 6), rect.width() - 36, words, text::sans(14), white(0.92), 5);
}

} // namespace ui
