#pragma once

#include <array>

#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class clCircle;

namespace content {

// Draws a ring with a clean gap wherever one of its doors is shown: the drawing follows the
// doors that the level table switches on.
class RingLook : public engine::Behaviour {
public:
    float radius = 1.0f;
    float thickness = 0.12f;
    float gapDegrees = 15.0f;
    std::array<float, 4> doorDegrees{0.0f, 90.0f, 180.0f, 270.0f};  // where each door object sits

    void beforeFirstStep() override { refresh(); }
    void frameStep() override { refresh(); }

private:
    void refresh();
    std::array<bool, 4> shownDoors_{};
    bool drawn_ = false;
};

}  // namespace content
