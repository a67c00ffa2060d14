#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class clSwipeControlBlock;

// The menus' carousel: a row (or column) of blocks that one finger drags. On release it picks a
// block from the nearest one and the drag's momentum, travels there and snaps. While it holds the
// touch, every touch button ignores input.
class clSwipeControl : public engine::Behaviour {
public:
    enum SCALE_MODE { SCALE_DEFAULT = 0, SCALE_BORDER = 1, SCALE_NONE = 2 };

    bool verticalControl = false;
    bool isInputEnabled = true;
    bool touchEventsEnabled = false;
    std::string touchDownNotification;
    std::string touchUpNotification;
    engine::Vec2 blockSize{};
    engine::Vec2 blockSpacing{};
    float overSwipeTolerance = 1.0f;
    // Cursor units per drag unit on a screen 768 pixels high; rescaled to the screen on creation.
    float screenToSwipeRatio = 0.01f;
    float momentumDecay = 0.85f;
    float momentumAcc = 0.0001f;
    float momentumIndexFlingMultiplier = 0.005f;
    float autoControlMaxSpeed = 7.0f;
    float autoControlAccelFactor = 0.5f;
    float autoControlSnapDistance = 0.008f;
    SCALE_MODE scaleMode = SCALE_DEFAULT;
    engine::Vec2 scalePivotOffset{};
    float scaleDownDistance = 4.0f;
    float scaleInvisibleDistance = 5.0f;
    int32_t hintMinIndex = 0;
    int32_t hintMaxIndex = 0;
    std::vector<engine::Ref<clSwipeControlBlock>> blocks;
    bool poolActiveIndex = false;

    bool isIdle = true;
    int32_t activeIndex = 0;

    static bool SwipeControlHasInputLock();

    void onCreate() override;
    void frameStep() override;

    void TravelToBlockIndex(int idx);
    void SnapToBlockIndex(int idx);
    clSwipeControlBlock* AppendBlock();
    clSwipeControlBlock* AppendCustomBlock(engine::SceneObject* vGo);
    int GetActiveIndex() const { return activeIndex; }

    // Read by tests and by screens that draw the carousel's state.
    float GetCursorMax() const { return cursorMax; }
    float GetCursorMin() const { return cursorMin; }
    float GetMomentum() const { return momentum; }
    engine::SceneObject* GetCursor() const { return cursor.get(); }

private:
    static constexpr float cSCREEN_REFERENCE_HEIGHT = 768.0f;
    static constexpr float cACTIVE_INDEX_INTERVAL = 0.05f;
    static constexpr float cZERO_DIVISOR = 0.0001f;

    static inline engine::Ref<clSwipeControl> lastKnownInstance{};
    static inline bool swipeControlHasGrip = false;

    void UpdateBlockOffsets();
    void UpdateBlockScales();
    void CapCursorPositionVector(engine::Vec2& cursorPos);
    int GetNearestIndex() const;

    bool HitsOwnCollider(engine::Vec2 screenPoint) const;
    void UpdateGrip(bool over, bool ended, engine::Vec2 localTouch);
    void StepTravel();
    void StepDrag(engine::Vec2 localTouch);
    void StepRelease();
    void AddBlock(clSwipeControlBlock& block);
    void Post(const std::string& name);

    float Axis(engine::Vec3 v) const { return verticalControl ? v.y : v.x; }
    float CursorCoordinate() const;
    float CentringCoordinate(int blockIdx, float step) const;
    void SetCursorCoordinate(float c);

    engine::Ref<engine::Camera> pCamera;
    engine::Ref<engine::SceneObject> cursor;
    bool isRollOverStateOn = false;
    bool cursorAutoControl = false;
    float cursorMax = 0.0f;
    float cursorMin = 0.0f;
    engine::Vec2 lastScreenTouchPosition{};
    float momentum = 0.0f;
    engine::Vec3 cursorTargetPosition{};
    float autoControlCurrentSpeed = 0.0f;
    float poolActiveIndexIntervalAcc = 0.0f;
    uint32_t layerMaskSwipeControl = 0;
};
