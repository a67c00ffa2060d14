#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

// A damped two-dimensional spring pulling the moving point `p1` towards `p0` + `restDist`. It
// has no frame step of its own: the position animator on the same scene object steps it.
class clSpring2D : public engine::Behaviour {
public:
    enum SPRING_STATE { STATE_IDLE = 0, STATE_MOVING = 1 };

    SPRING_STATE currentState = STATE_IDLE;
    engine::Vec2 p0{};
    engine::Vec2 p1{};
    float dampFactor = 0.8f;
    float springForce = 2.0f;
    float nearRadius = 0.2f;

    void onCreate() override;

    void SetParams(engine::Vec2 p0_, engine::Vec2 p1_, engine::Vec2 restDist_, float dampFactor_,
                   float springForce_, float tolerance_);
    void SetP0(engine::Vec2 p0_);
    void SetP1(engine::Vec2 p1_);
    void Process();
    bool IsIdle() const { return currentState == STATE_IDLE; }
    bool IsInsideNearRadius() const { return isNearRadius; }

private:
    static constexpr float cMAX_TIME_STEP = 0.1f;

    engine::Vec2 restDist{};
    engine::Vec2 pTarget{};
    engine::Vec2 energy{};
    float tolerance = 0.01f;
    bool isNearRadius = false;
};
