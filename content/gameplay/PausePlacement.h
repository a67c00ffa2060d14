#pragma once

#include "engine/scene/Behaviour.h"

namespace content {

// Keeps the HUD's pause button in the top band, level with the level number, whatever the
// screen's aspect: the HUD lays out its two labels by aspect and leaves the button where it is.
class PausePlacement : public engine::Behaviour {
public:
    void beforeFirstStep() override;
};

}  // namespace content
