#pragma once

#include "engine/scene/Behaviour.h"

namespace content {

// Keeps the HUD's pause button in the top right corner, level with the level number, whatever
// the screen's aspect: the HUD lays out its two labels by aspect and leaves the button alone.
class PausePlacement : public engine::Behaviour {
public:
    static constexpr float kMargin = 0.42f;  // from the right edge to the button's centre
    void beforeFirstStep() override;
};

}  // namespace content
