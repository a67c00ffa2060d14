/*
 * Moves a menu object to its showing or hidden position and tells when the move is over.
 * ComputeWorkingPositions derives the two targets, SpringTo and SnapTo hand one to the spring, and
 * frameStep steps the spring and copies the result to the transform. A move sets processingSpring
 * and frameStep clears it once the spring is idle, which is what IsIdle reports.
 */
#include "src/menus/clMenuPositionComponent.h"

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "src/menus/clMenuCameraLookup.h"
#include "src/menus/clSpring2D.h"

void clMenuPositionComponent::onCreate() {
    pCamera = mLookupMenuCamera(useGameCamera);
    if (!pCamera) {
        engine::log("ERROR: No menu Camera Found!");
    } else {
        pOriginalShowingOffset = showingPosition.x;
        pOriginalHiddingOffset = hiddenPosition.x;
    }
    ComputeWorkingPositions();
    processingSpring = false;
    springComponent = getComponent<clSpring2D>();
    if (!springComponent) engine::log("ERROR: No spring component attached!");
    if (isHidding)
        SnapToHiddenPosition();
    else
        SnapToShowingPosition();
}

void clMenuPositionComponent::ComputeWorkingPositions() {
    float factor = 1.0f;
    // At an aspect of 0.5625 the factor is 0.5625 / 0.7496617, about 0.75, so an x of 400 becomes
    // about 300; y is left alone.
    if (useWorldPosition && pCamera) factor = pCamera->aspect() / cDESIGN_ASPECT;
    pWorkingShowingPosition = {pOriginalShowingOffset * factor, showingPosition.y};
    pWorkingHiddenPosition = {pOriginalHiddingOffset * factor, hiddenPosition.y};
}

void clMenuPositionComponent::frameStep() {
    if (processingSpring) {
        if (springDelay > 0.0f) {
            // Plain frame time: a delayed entrance waits for the game to resume.
            springDelay -= engine::Time::frameTime();
            // A delay of 0.05 s with frames of 0.02 s leaves 0.03, then 0.01, then -0.01, so the
            // spring first moves in the third step.
            if (springDelay >= 0.0f) return;
            springDelay = 0.0f;
        }
        if (springComponent) {
            springComponent->Process();
            ApplySpringPosition();
        }
        // Without a spring the move ends at once, so code waiting on IsIdle is not held up.
        if (!springComponent || springComponent->IsIdle()) processingSpring = false;
    }
    if (debugHide) {
        debugHide = false;
        SpringToHiddenPosition(0.0f);
    }
    if (debugShow) {
        debugShow = false;
        SpringToShowingPosition(0.0f);
    }
}

void clMenuPositionComponent::SpringToShowingPosition(float springDelay_) {
    SpringTo(pWorkingShowingPosition, springDelay_);
}

void clMenuPositionComponent::SpringToHiddenPosition(float springDelay_) {
    SpringTo(pWorkingHiddenPosition, springDelay_);
}

void clMenuPositionComponent::SnapToShowingPosition() { SnapTo(pWorkingShowingPosition); }

void clMenuPositionComponent::SnapToHiddenPosition() { SnapTo(pWorkingHiddenPosition); }

bool clMenuPositionComponent::IsNearEnough() const {
    return springComponent && springComponent->IsInsideNearRadius();
}

// Recomputes the targets but does not move the object; the new position takes effect with the next
// spring or snap.
void clMenuPositionComponent::ChangeShowingPosition(engine::Vec3 newPos) {
    showingPosition = newPos;
    pOriginalShowingOffset = newPos.x;
    pOriginalHiddingOffset = hiddenPosition.x;
    ComputeWorkingPositions();
}

void clMenuPositionComponent::ChangeHiddenPosition(engine::Vec3 newPos) {
    hiddenPosition = newPos;
    pOriginalHiddingOffset = newPos.x;
    pOriginalShowingOffset = showingPosition.x;
    ComputeWorkingPositions();
}

void clMenuPositionComponent::SpringTo(engine::Vec2 target, float delay) {
    springDelay = delay;
    if (springComponent) springComponent->SetP0(target);
    processingSpring = true;
}

void clMenuPositionComponent::SnapTo(engine::Vec2 target) {
    processingSpring = true;
    if (!springComponent) {
        transform().setLocalPosition({target, showingPosition.z});
        return;
    }
    // Giving the target to both setters places the object there at once, whereas SpringTo uses
    // SetP0 alone and leaves the travel to frameStep.
    springComponent->SetP0(target);
    springComponent->SetP1(target);
    ApplySpringPosition();
}

void clMenuPositionComponent::ApplySpringPosition() {
    const engine::Vec2 p = springComponent->p1;
    transform().setLocalPosition({p.x, p.y, showingPosition.z});
}
