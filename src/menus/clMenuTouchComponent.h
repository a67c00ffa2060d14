#pragma once

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

// Turns a menu sprite into a button: the first touch (or, on a desktop, the mouse while "Fire1"
// is held) on the button's own 2D collider presses it, which enlarges it, plays a sound and
// posts the touch-down notification; lifting the finger on it posts the touch-up notification.
class clMenuTouchComponent : public engine::Behaviour {
public:
    enum RollOverType { SCALE = 0, TEXTURE = 1 };

    static inline const std::string HASHTABLE_STR = "dataStr";
    static inline const std::string HASHTABLE_STR2 = "dataStr2";

    bool useGameCamera = false;
    bool isInputEnabled = true;
    bool rolloverEnabled = true;
    RollOverType rollOverType = SCALE;
    bool touchEventsEnabled = false;
    std::string touchDownNotification;
    std::string touchUpNotification;
    // Sent under "dataStr"; empty means the notifications carry no data at all.
    std::string touchNotificationHash;
    std::string touchNotificationHash2;
    bool soundOnTouchDown = true;
    int touchDownSoundID = 0;
    bool debugTouchUp = false;

    void onCreate() override;
    void frameStep() override;

    void SetInputEnabled(bool state);
    void RestorePreviousInputState();
    bool IsPressed() const { return isRollOverStateOn; }

private:
    static constexpr float cROLLOVER_SCALE = 1.1f;

    bool HitTest(engine::Vec2 screenPoint, engine::Vec2& worldPoint) const;
    bool WorldPointHits(engine::Vec2 worldPoint) const;
    void Press();
    void Release();
    // Posts under a non-empty name only.
    void Post(const std::string& name);
    void PostWithData(const std::string& name);
    void PlayTouchDownSound();
    void MirrorOnCollider();

    engine::Ref<engine::Camera> pCamera;
    engine::Vec3 pOriginalScale{1.0f, 1.0f, 1.0f};
    engine::Vec3 pRolloverScale{1.1f, 1.1f, 1.1f};
    bool previousInputEnableState = true;
    bool isRollOverStateOn = false;
    bool requestWasByMouseClick = false;
    engine::Vec2 lastTouchPosition{-5000.0f, 5000.0f};
};
