#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

// One block of a swipe control: where the layout placed it. It does nothing by itself.
class clSwipeControlBlock : public engine::Behaviour {
public:
    int32_t index = 0;
    engine::Vec2 blockSize{};
    engine::Vec3 originalPosition{};
    bool drawGizmos = false;
};
