/*
 * Eases a point towards a target by a spring force plus energy carried from step to step, then
 * parks it exactly on the target. Setting parameters or either end wakes the spring, and stepping
 * an idle one costs nothing.
 */
#include "src/menus/clSpring2D.h"

#include <algorithm>
#include <cmath>

#include "src/menus/clMenuTime.h"

void clSpring2D::onCreate() {
    currentState = STATE_IDLE;
    restDist = {};
    tolerance = 0.01f;
    energy = {};
    pTarget = p0;
    isNearRadius = false;
}

void clSpring2D::SetParams(engine::Vec2 p0_, engine::Vec2 p1_, engine::Vec2 restDist_, float dampFactor_,
                           float springForce_, float tolerance_) {
    p0 = p0_;
    p1 = p1_;
    restDist = restDist_;
    dampFactor = dampFactor_;
    springForce = springForce_;
    tolerance = tolerance_;
    pTarget = p0 + restDist;
    currentState = STATE_MOVING;
}

void clSpring2D::SetP0(engine::Vec2 p0_) {
    p0 = p0_;
    pTarget = p0 + restDist;
    currentState = STATE_MOVING;
    energy = {};
}

void clSpring2D::SetP1(engine::Vec2 p1_) {
    p1 = p1_;
    currentState = STATE_MOVING;
    energy = {};
}

void clSpring2D::Process() {
    if (currentState == STATE_IDLE) return;
    // A long frame (a hitch, a load) must not throw the point past its target.
    const float dt = std::min(mMenuTimeStep(), cMAX_TIME_STEP);
    // With force 2, damping 0.8, no energy and a gap of 1, a step of 0.1 moves p1 by (2 + 1.6) *
    // 0.1 = 0.36 and carries 1.28 on.
    const engine::Vec2 force = (pTarget - p1) * springForce;
    const engine::Vec2 carried = energy + force * dampFactor;
    p1 = p1 + (force + carried) * dt;
    energy = carried * dampFactor;
    const float d = (p1 - pTarget).length();
    isNearRadius = d < nearRadius;
    // Closeness alone is not enough: a point still carrying energy would run on past the target.
    if (d <= tolerance && std::fabs(energy.x) < tolerance && std::fabs(energy.y) < tolerance) {
        p1 = pTarget;
        energy = {};
        currentState = STATE_IDLE;
    }
}
