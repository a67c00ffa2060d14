#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

class clSpring2D;

// Moves its scene object between a showing and a hidden local position on the damped spring of
// the same scene object, or snaps it to either. Every screen and every popup rides on one.
class clMenuPositionComponent : public engine::Behaviour {
public:
    bool useGameCamera = false;
    // Scales both x values with the screen's aspect, so that side positions stay off-screen on
    // wide screens and on-screen on narrow ones.
    bool useWorldPosition = false;
    bool isHidding = false;
    engine::Vec3 showingPosition{};
    engine::Vec3 hiddenPosition{};
    bool showSceneViewGizmos = true;
    bool debugShow = false;
    bool debugHide = false;

    void onCreate() override;
    void frameStep() override;

    void SpringToShowingPosition(float springDelay_);
    void SpringToHiddenPosition(float springDelay_);
    void SnapToShowingPosition();
    void SnapToHiddenPosition();
    bool IsIdle() const { return !processingSpring; }
    bool IsNearEnough() const;
    void ChangeShowingPosition(engine::Vec3 newPos);
    void ChangeHiddenPosition(engine::Vec3 newPos);

private:
    // The aspect ratio the menus were laid out for (768 x 1024 less the status bar).
    static constexpr float cDESIGN_ASPECT = 0.7496617f;

    void ComputeWorkingPositions();
    void SpringTo(engine::Vec2 target, float delay);
    void SnapTo(engine::Vec2 target);
    void ApplySpringPosition();

    engine::Ref<engine::Camera> pCamera;
    bool processingSpring = false;
    engine::Ref<clSpring2D> springComponent;
    float pOriginalShowingOffset = 0.0f;
    float pOriginalHiddingOffset = 0.0f;
    engine::Vec2 pWorkingShowingPosition{};
    engine::Vec2 pWorkingHiddenPosition{};
    float springDelay = 0.0f;
};
