/*
 * Turns raw touch or mouse input into a small press state: Down when a press starts on the
 * collider, Up when it is released there, Null when it is abandoned. The owner's mInput() call is
 * what drives it, and mSetInputControl is the one place that fires the callbacks. Cancelling
 * writes the state directly, so no callback hears of it.
 */
#include "src/gameplay/clButton.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "src/gameplay/clMainCamera.h"

void clButton::onCreate() {
    pTransform = &transform();
    pCamera = clMainCamera::mRegisteredCamera();
}

void clButton::beforeFirstStep() {
    pControl.pType = engine::Input::deviceType() == engine::DeviceType::Desktop ? enControlType::Mouse
                                                                                  : enControlType::Touch;
    pControl.pState = enControlState::Null;
    pEnabled = true;
}

void clButton::mInput() {
    // While disabled the state is frozen too, not reset.
    if (!pEnabled) return;
    if (pControl.pType == enControlType::Touch) {
        if (engine::Input::touchCount() == 0) return;
        const engine::Touch& touch = engine::Input::touch(0);
        if (touch.phase == engine::TouchPhase::Began && pControl.pState != enControlState::Down &&
            mPointInArea(touch.position))
            mSetInputControl(enControlState::Down);
        // Sliding off the button cancels the press: the state becomes Null, so lifting the finger
        // later gives no Up, even if it has slid back on.
        if (touch.phase == engine::TouchPhase::Moved && pControl.pState != enControlState::Null &&
            !mPointInArea(touch.position)) {
            pControl.pState = enControlState::Null;
            mApplySprites();
        }
        if (touch.phase != engine::TouchPhase::Ended) return;
        mRelease(touch.position);
    } else if (pControl.pType == enControlType::Mouse) {
        const engine::Vec2 mouse = engine::Input::mousePosition();
        if (engine::Input::mouseButtonDown(engine::MouseButton::Left)) {
            if (mPointInArea(mouse)) {
                mSetInputControl(enControlState::Down);
            } else {
                // A click elsewhere clears whatever state the last press left behind.
                pControl.pState = enControlState::Null;
                mApplySprites();
            }
        }
        // Between press and release the mouse position is not tested, so unlike a touch, the
        // pointer may leave and return and the click still counts.
        if (!engine::Input::mouseButtonUp(engine::MouseButton::Left)) return;
        mRelease(mouse);
    }
}

void clButton::mRelease(engine::Vec2 aScreenPoint) {
    // Both conditions matter: a release on the button counts only if the press also began there.
    if (mPointInArea(aScreenPoint) && pControl.pState == enControlState::Down) {
        mSetInputControl(enControlState::Up);
    } else {
        pControl.pState = enControlState::Null;
        mApplySprites();
    }
}

bool clButton::mPointInArea(engine::Vec2 aScreenPoint) const {
    const engine::Camera* camera = pCamera.get();
    if (!camera) return false;
    const engine::Vec3 world = camera->screenToWorldPoint({aScreenPoint.x, aScreenPoint.y, 0.0f});
    const engine::Collider2D* hit = engine::Physics2D::overlapPoint(world.xy());
    // Only the collider that the query returns is compared, so another one reported at that point
    // blocks the button. The null test keeps a button without a collider from matching a query
    // that hit nothing.
    return hit && hit == getComponent<engine::Collider2D>();
}

void clButton::mSetInputControl(enControlState aState) {
    switch (aState) {
        case enControlState::Null:
            pControl.pState = enControlState::Null;
            mApplySprites();
            break;
        case enControlState::Up:
            // Up is accepted only from Down, and Down only when not already Down, so each press
            // reports each event once. State and scale are set before the callbacks, which
            // therefore see the new state.
            if (pControl.pState != enControlState::Down) return;
            pControl.pState = enControlState::Up;
            mApplySprites();
            if (mOnEventUp) mOnEventUp();
            if (mOnEvent) mOnEvent(enControlState::Up);
            break;
        case enControlState::Down:
            if (pControl.pState == enControlState::Down) return;
            pControl.pState = enControlState::Down;
            mApplySprites();
            if (mOnEventDown) mOnEventDown();
            if (mOnEvent) mOnEvent(enControlState::Down);
            break;
    }
}

void clButton::mApplySprites() {
    // The press adds a fixed 0.2 and does not multiply: a resting scale of 1.0 grows to 1.2, one
    // of 0.5 to 0.7. A new pScale shows only when this next runs.
    const float s = pControl.pState == enControlState::Down ? pScale + 0.2f : pScale;
    transform().setLocalScale({s, s, 1.0f});
}
