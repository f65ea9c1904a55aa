#pragma once

namespace ui {

// The setup window on screen, as the setup's logic drives it.
class SetupSurface {
public:
    virtual ~SetupSurface() = default;
    // Shows it in front and gives it the keyboard; with `firstMissing`, the
    // button of the first missing permission takes the focus.
    virtual void present(bool firstMissing) = 0;
    // Off screen, kept for the next show.
    virtual void conceal() = 0;
    // To the left side of the primary screen (40 px in, centred vertically);
    // nowhere without a screen.
    virtual void moveToLeftSide() = 0;
};

} // namespace ui
