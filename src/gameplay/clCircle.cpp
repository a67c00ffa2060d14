/*
 * Keeps a ring's angle as a growing, unsigned-by-direction value and applies the sign only when
 * writing the rotation, so both directions share the same arithmetic.
 */
#include "src/gameplay/clCircle.h"

#include "engine/scene/Time.h"
#include "src/core/clGameData.h"

void clCircle::mSetParameters(float aSpeed, int aDirection, float aAngle) {
    pSpeed = aSpeed;
    pDirection = static_cast<enDirection>(aDirection);
    pAngle = aAngle;
    transform().setRotation(0.0f);
    mApplyAngle();
}

void clCircle::mApplyAngle() {
    // Clockwise rings (and any unknown direction) turn by the negated angle.
    transform().setRotation(pDirection == enDirection::CCW ? pAngle : -pAngle);
}

void clCircle::frameStep() {
    if (!pEnabled || clGameData::pPaused || !clGameData::pGame.pRunning) return;
    pDeltaTime = engine::Time::frameTime();
    mRotate();
}

void clCircle::mRotate() {
    float angle = pAngle + pSpeed * pDeltaTime;
    // At 90 degrees a second, a 0.2 s step from 350 gives 368, which wraps to 8. One subtraction
    // is enough as long as a single step stays below a full turn.
    if (angle >= 360.0f) angle -= 360.0f;
    pAngle = angle;
    mApplyAngle();
}

void clCircle::mSetDoor(int aID) {
    // Exactly the door at index `aID` is shown; an index outside the list, such as -1, hides them
    // all.
    for (size_t i = 0; i < pDoors.size(); ++i)
        if (engine::SceneObject* door = pDoors[i].get()) door->setActive(static_cast<int>(i) == aID);
}

void clCircle::mSetBarriers(const std::vector<bool>& aBarriers) {
    // Stops at the shorter list: barriers without a matching flag keep their current state.
    for (size_t i = 0; i < pBarriers.size() && i < aBarriers.size(); ++i)
        if (engine::SceneObject* barrier = pBarriers[i].get()) barrier->setActive(aBarriers[i]);
}
