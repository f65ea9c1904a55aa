/*
 * Holds the green, the pixel-sized fonts and the softened text colour that the setup widgets
 * share.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

namespace ui::setup_style {

inline const QColor kGreen(0x2d, 0xa4, 0x4e);

inline QFont font(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

// Secondary text: the window's text colour, softened.
inline void makeSecondary(QLabel* label)
{
    QPalette palette = label->palette();
    QColor text = palette.color(QPalette::WindowText);
    // The alpha is set, not multiplied, so softening a label twice changes nothing more.
    text.setAlphaF(0.62);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

} // namespace ui::setup_style
