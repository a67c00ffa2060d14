#pragma once

#include <functional>

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// A self-contained sprite button: tests the first touch (or the mouse on desktop) against its
// own 2D collider and reports presses through callbacks. Its owner calls mInput() every frame step.
class clButton : public engine::Behaviour {
public:
    enum class enControlType { Null = 0, Mouse = 1, Touch = 2 };
    enum class enControlState { Null = 0, Down = 1, Up = 2 };
    struct stControl {
        enControlType pType = enControlType::Null;
        enControlState pState = enControlState::Null;
    };

    bool pEnabled = false;
    engine::Ref<engine::Transform> pTransform;
    stControl pControl;
    engine::Ref<engine::Camera> pCamera;
    float pScale = 1.0f;  // the resting scale, set in the template
    std::function<void()> mOnEventDown;
    std::function<void()> mOnEventUp;
    std::function<void(enControlState)> mOnEvent;

    void onCreate() override;
    void beforeFirstStep() override;
    void mInput();
    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
    void mSetScale(float aScale) { pScale = aScale; }

private:
    bool mPointInArea(engine::Vec2 aScreenPoint) const;
    void mSetInputControl(enControlState aState);
    void mApplySprites();
    void mRelease(engine::Vec2 aScreenPoint);
};
