/*
 * Makes a scene object with a collider act as a button. frameStep tests the first touch, and on
 * desktop the mouse, against the collider, then calls Press on the first hit and Release once the
 * hits stop. isRollOverStateOn remembers the press between steps, so a held touch posts its
 * touch-down once. A finger's touch-up is posted from frameStep when the touch ends on the button,
 * a mouse's from Release, because only touches carry an Ended phase here.
 */
#include "src/menus/clMenuTouchComponent.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clNotificationCenter.h"
#include "src/core/clGameRefs.h"
#include "src/menus/clMenuCameraLookup.h"
#include "src/menus/clSwipeControl.h"

void clMenuTouchComponent::onCreate() {
    pCamera = mLookupMenuCamera(useGameCamera);
    if (!pCamera) engine::log("ERROR: No Menu Camera Found!");
    isRollOverStateOn = false;
    // Release restores the scale read here, so a scale set by other code later is replaced after a
    // press when scaling is on.
    pOriginalScale = transform().localScale();
    pRolloverScale = pOriginalScale * cROLLOVER_SCALE;
    requestWasByMouseClick = false;
    lastTouchPosition = {-5000.0f, 5000.0f};
    previousInputEnableState = isInputEnabled;
    MirrorOnCollider();
}

void clMenuTouchComponent::SetInputEnabled(bool state) {
    // Just one earlier state is kept. Starting enabled, one call with false can be undone by
    // RestorePreviousInputState; after two such calls the remembered state is false as well.
    previousInputEnableState = isInputEnabled;
    isInputEnabled = state;
    MirrorOnCollider();
}

void clMenuTouchComponent::RestorePreviousInputState() {
    isInputEnabled = previousInputEnableState;
    MirrorOnCollider();
}

void clMenuTouchComponent::MirrorOnCollider() {
    if (auto* collider = getComponent<engine::Collider2D>()) collider->setEnabled(isInputEnabled);
}

void clMenuTouchComponent::frameStep() {
    if (!isInputEnabled || clSwipeControl::SwipeControlHasInputLock()) return;
    bool hit = false;
    bool endedOnButton = false;
    engine::Vec2 world{};
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& touch = engine::Input::touch(0);
        // A cancelled touch counts as no hit, so a pressed button goes back through Release
        // without a touch-up for the finger.
        if (touch.phase != engine::TouchPhase::Canceled && HitTest(touch.position, world)) {
            hit = true;
            endedOnButton = touch.phase == engine::TouchPhase::Ended;
            lastTouchPosition = world;
        }
    }
    if (engine::Input::deviceType() == engine::DeviceType::Desktop) {
        if (engine::Input::button("Fire1") && HitTest(engine::Input::mousePosition(), world)) {
            hit = true;
            requestWasByMouseClick = true;
            lastTouchPosition = world;
        }
        if (debugTouchUp) {
            debugTouchUp = false;
            PostWithData(touchUpNotification);
        }
    }
    // A handler of the posts below may destroy this button's screen; only fields are touched after.
    if (hit) {
        // The first step with a hit presses; later ones do nothing until the touch ends. The step
        // after that has no hit and releases the button.
        if (!isRollOverStateOn)
            Press();
        else if (endedOnButton && touchEventsEnabled)
            Post(touchUpNotification);
    } else if (isRollOverStateOn) {
        Release();
    }
}

void clMenuTouchComponent::Press() {
    isRollOverStateOn = true;
    if (rolloverEnabled && rollOverType == SCALE) transform().setLocalScale(pRolloverScale);
    if (!touchEventsEnabled) return;
    Post(touchDownNotification);
    if (soundOnTouchDown) PlayTouchDownSound();
}

void clMenuTouchComponent::Release() {
    isRollOverStateOn = false;
    if (rolloverEnabled && rollOverType == SCALE) transform().setLocalScale(pOriginalScale);
    // A finger's touch-up was already handled in frameStep, so going on here would post it twice
    // or post it for a finger that slid off.
    if (!requestWasByMouseClick) return;
    requestWasByMouseClick = false;
    // Tests the last point hit once more, so a collider that has since come in front suppresses
    // the touch-up.
    if (touchEventsEnabled && WorldPointHits(lastTouchPosition)) Post(touchUpNotification);
}

bool clMenuTouchComponent::HitTest(engine::Vec2 screenPoint, engine::Vec2& worldPoint) const {
    const engine::Camera* camera = pCamera.get();
    // Without a camera there is no world point to test, so the button does not react to touches or
    // clicks.
    if (!camera) return false;
    worldPoint = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}).xy();
    return WorldPointHits(worldPoint);
}

bool clMenuTouchComponent::WorldPointHits(engine::Vec2 worldPoint) const {
    // The collider nearest the viewer answers, so a popup in front takes the touch away.
    const engine::Collider2D* hit = engine::Physics2D::overlapPoint(worldPoint);
    // The collider must sit on this very scene object; one on a child does not count as a hit.
    return hit && &hit->sceneObject() == &sceneObject();
}

void clMenuTouchComponent::Post(const std::string& name) {
    // An empty name means that no notification is wanted for this event.
    if (!name.empty()) PostWithData(name);
}

void clMenuTouchComponent::PostWithData(const std::string& name) {
    // The first string decides whether data is sent: when it is empty, touchNotificationHash2 is
    // left out too.
    if (touchNotificationHash.empty()) {
        clNotificationCenter::PostNotification(this, name);
        return;
    }
    auto data = std::make_shared<clNotificationData>();
    (*data)[HASHTABLE_STR] = touchNotificationHash;
    (*data)[HASHTABLE_STR2] = touchNotificationHash2;
    clNotificationCenter::PostNotification(this, name, data);
}

void clMenuTouchComponent::PlayTouchDownSound() {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPlaySound(touchDownSoundID, false);
}
