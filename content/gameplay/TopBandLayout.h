#pragma once

#include "engine/scene/Behaviour.h"

namespace content {

// Fits the HUD into the top band, the sixth of the screen above the control box's touch area,
// after the HUD has laid its two labels out by the aspect's class. Where the class's places fit
// the screen they stay; where they do not (the time of class 0 lies off a 9:20 screen, and the
// row of class 0 lies below the band on screens of 0.43 to 0.46 and 0.55 to 0.56), a label is
// brought inside the screen and into the band. The pause button goes to the top right corner,
// level with the level number as far as the band allows it to lie wholly inside, pressed or
// not, and the level number keeps clear of it.
class TopBandLayout : public engine::Behaviour {
public:
    // The widest text of each label ("08.88", "88") at character size 0.5 and scale 1, in the
    // template's font, and how far the time keeps from the left edge.
    static constexpr float kTimeWidth = 1.16f;
    static constexpr float kLevelWidth = 0.53f;
    static constexpr float kLabelHeight = 0.5f;
    static constexpr float kEdgeMargin = 0.1f;
    static constexpr float kButtonMargin = 0.42f;  // from the right edge to the button's centre
    static constexpr float kButtonGap = 0.12f;     // between the level number and the pressed button
    static constexpr float kPressedGrowth = 0.2f;  // clButton's scale rise while pressed
    void beforeFirstStep() override;
};

}  // namespace content
