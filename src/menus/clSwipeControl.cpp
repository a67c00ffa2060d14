/*
 * Slides a cursor object that has the blocks as its children, so one movement shifts the whole
 * row. Each enabled frame reads a touch or the mouse, settles who has the grip, and then either
 * travels to a target, follows the drag, or chooses a new target after a release. The layout
 * supplies the cursor limits that dragging and travelling are capped against, so it is redone
 * whenever a block is added. The grip flag is static and shared by all carousels.
 */
#include "src/menus/clSwipeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/core/clNotificationCenter.h"
#include "src/menus/clMenuCameraLookup.h"
#include "src/menus/clSwipeControlBlock.h"

bool clSwipeControl::SwipeControlHasInputLock() {
    // The flag is static and can outlive the carousel that raised it, so it is dropped once no
    // instance is referenced.
    if (!lastKnownInstance) {
        swipeControlHasGrip = false;
        return false;
    }
    return swipeControlHasGrip;
}

void clSwipeControl::onCreate() {
    pCamera = mLookupMenuCamera(false);
    if (!pCamera) engine::log("ERROR: No Menu Camera Found!");
    isRollOverStateOn = false;
    cursorAutoControl = false;
    isIdle = true;
    cursor = &sceneObject().scene().create("Cursor", &sceneObject());
    const int screenHeight = engine::Input::screenHeight();
    // A screen 1536 pixels high turns 0.01 into 0.005, so a swipe over the same share of the
    // screen moves the cursor equally far. The field is scaled in place, so running this twice
    // would scale it twice.
    if (screenHeight > 0) screenToSwipeRatio = screenToSwipeRatio * cSCREEN_REFERENCE_HEIGHT / screenHeight;
    for (size_t i = 0; i < blocks.size(); ++i) {
        clSwipeControlBlock* block = blocks[i].get();
        if (!block) continue;
        block->index = static_cast<int32_t>(i);
        block->blockSize = blockSize;
        block->sceneObject().setParent(cursor.get(), true);
    }
    UpdateBlockOffsets();
    poolActiveIndexIntervalAcc = 0.0f;
    activeIndex = 0;
    const int layer = engine::Layers::nameToLayer("SwipeControl");
    if (layer < 0) {
        engine::log("ERROR: No layer named SwipeControl!");
        // With no such layer, a gripped drag is tested against every layer instead of none, which
        // keeps the carousel usable.
        layerMaskSwipeControl = engine::kAllLayers;
    } else {
        sceneObject().setLayer(layer);
        layerMaskSwipeControl = 1u << layer;
    }
    lastKnownInstance = this;
}

// Places the blocks one after another from the cursor's origin, to the right or downwards, keeping
// each one's depth. Four blocks 2 wide with spacing 0.5 land at x = 0, 2.5, 5 and 7.5, giving
// cursorMax 0 and cursorMin -7.5. The limits multiply an index by the last block's step, so they
// fit the layout only when the blocks share one size.
void clSwipeControl::UpdateBlockOffsets() {
    float p = 0.0f;
    float step = 0.0f;
    for (const auto& ref : blocks) {
        clSwipeControlBlock* block = ref.get();
        if (!block) continue;
        engine::Transform& t = block->transform();
        const float z = t.localPosition().z;
        const engine::Vec3 place = verticalControl ? engine::Vec3{0.0f, -p, z} : engine::Vec3{p, 0.0f, z};
        t.setLocalPosition(place);
        block->originalPosition = place;
        step = verticalControl ? block->blockSize.y + blockSpacing.y : block->blockSize.x + blockSpacing.x;
        p += step;
    }
    const int n = static_cast<int>(blocks.size());
    cursorMax = hintMinIndex == 0 ? 0.0f : CentringCoordinate(std::min<int>(hintMinIndex, n - 1), step);
    if (n == 0) {
        cursorMin = 0.0f;
    } else if (hintMaxIndex <= 0) {
        cursorMin = CentringCoordinate(n - 1, step);
    } else {
        // The last hintMaxIndex blocks are never rested on.
        const int d = hintMaxIndex < n - 1 ? hintMaxIndex + 1 : n;
        // With four blocks and hintMaxIndex 1, d is 2 and the end of the range centres block 2. A
        // hint of n - 1 or more makes d equal n, which leaves only block 0.
        cursorMin = CentringCoordinate(n - d, step);
    }
}

// The cursor moves against the layout to bring a block to the centre: negative x for a row,
// positive y for a column. In a column cursorMin is therefore the larger number and cursorMax the
// smaller.
float clSwipeControl::CentringCoordinate(int blockIdx, float step) const {
    return verticalControl ? blockIdx * step : -blockIdx * step;
}

void clSwipeControl::frameStep() {
    // Disabling input also freezes a travel under way, since all movement is stepped from here.
    if (!isInputEnabled) return;
    engine::Vec2 screen{};
    bool over = false;
    bool ended = false;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& touch = engine::Input::touch(0);
        screen = touch.position;
        over = HitsOwnCollider(screen);
        if (over) ended = touch.phase == engine::TouchPhase::Ended;
    }
    // The mouse never sets `ended`, so the touch-up notification comes from a finger only;
    // releasing the mouse button just drops the grip.
    if (engine::Input::deviceType() == engine::DeviceType::Desktop && engine::Input::button("Track")) {
        screen = engine::Input::mousePosition();
        if (HitsOwnCollider(screen)) over = true;
    }
    // Drags are measured in screen pixels, taken as points of the cursor's space.
    const engine::Vec3 local = cursor->transform().inverseTransformPoint({screen.x, screen.y, 0.0f});
    const engine::Vec2 localTouch = local.xy();
    UpdateGrip(over, ended, localTouch);

    // The grip is settled first because a new touch clears cursorAutoControl, which lets the
    // finger stop a travel in the same frame. StepRelease turns the flag back on, so it runs once
    // per release and the following frames travel.
    if (cursorAutoControl)
        StepTravel();
    else if (isRollOverStateOn)
        StepDrag(localTouch);
    else
        StepRelease();

    // While moving, the index is refreshed only after more than 0.05 seconds have built up.
    // Without this option it changes only when a travel arrives.
    if (poolActiveIndex && !isIdle) {
        poolActiveIndexIntervalAcc += engine::Time::frameTime();
        if (poolActiveIndexIntervalAcc > cACTIVE_INDEX_INTERVAL) {
            poolActiveIndexIntervalAcc = 0.0f;
            activeIndex = GetNearestIndex();
        }
    }
    if (scaleMode != SCALE_NONE && !isIdle) UpdateBlockScales();
}

bool clSwipeControl::HitsOwnCollider(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = pCamera.get();
    if (!camera) return false;
    const engine::Vec3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    // Once gripped, only carousels are asked, so that the drag cannot be lost to what lies in front.
    const uint32_t mask = swipeControlHasGrip ? layerMaskSwipeControl : engine::kAllLayers;
    const engine::Collider2D* hit = engine::Physics2D::overlapPoint(world.xy(), mask);
    // The collider returned must sit on this very object; before the grip, anything else reported
    // at that point makes it a miss.
    return hit && &hit->sceneObject() == &sceneObject();
}

void clSwipeControl::UpdateGrip(bool over, bool ended, engine::Vec2 localTouch) {
    // Sliding off the collider counts as letting go, just like lifting the finger.
    if (!over) {
        isRollOverStateOn = false;
        swipeControlHasGrip = false;
        return;
    }
    swipeControlHasGrip = true;
    if (!isRollOverStateOn) {
        isRollOverStateOn = true;
        cursorAutoControl = false;
        isIdle = false;
        // Starting from the touch itself makes the first drag step zero; a point left from an
        // earlier drag would make the cursor jump.
        lastScreenTouchPosition = localTouch;
        if (touchEventsEnabled && !touchDownNotification.empty()) Post(touchDownNotification);
    } else if (ended && touchEventsEnabled && !touchUpNotification.empty()) {
        Post(touchUpNotification);
    }
}

void clSwipeControl::StepTravel() {
    if (isIdle) return;
    const float dt = engine::Time::frameTime();
    const float target = Axis(cursorTargetPosition);
    float c = CursorCoordinate();
    // Covers a share of the remaining gap each frame: at speed 7 and a frame of 0.02 s that is
    // 14%, so a gap of 2.5 shrinks by 0.35.
    c = c + (target - c) * autoControlCurrentSpeed * dt;
    // The steps shrink with the gap and would creep towards the target, so the last stretch is
    // closed at once.
    if (std::fabs(target - c) < autoControlSnapDistance) {
        c = target;
        isIdle = true;
        activeIndex = GetNearestIndex();
    }
    SetCursorCoordinate(c);
    autoControlCurrentSpeed += autoControlAccelFactor * dt;
}

void clSwipeControl::SetCursorCoordinate(float c) {
    engine::Transform& t = cursor->transform();
    const engine::Vec3 now = t.localPosition();
    engine::Vec2 pos = verticalControl ? engine::Vec2{now.x, c} : engine::Vec2{c, now.y};
    // The position is capped here too, so a travel obeys the same limits as a drag.
    CapCursorPositionVector(pos);
    t.setLocalPosition({pos, 0.0f});
}

float clSwipeControl::CursorCoordinate() const { return Axis(cursor->transform().localPosition()); }

void clSwipeControl::StepDrag(engine::Vec2 localTouch) {
    const engine::Vec2 delta = localTouch - lastScreenTouchPosition;
    const float e = verticalControl ? delta.y : delta.x;
    const engine::Vec2 d = verticalControl ? engine::Vec2{0.0f, e} : engine::Vec2{e, 0.0f};
    engine::Transform& t = cursor->transform();
    engine::Vec2 pos = t.localPosition().xy() + d * screenToSwipeRatio;
    float dt = engine::Time::frameTime();
    // A frame of no length would otherwise divide by zero below.
    if (dt == 0.0f) dt = cZERO_DIVISOR;
    // Momentum is a decaying sum of drag speeds. A drag of 10 units in 0.02 s adds 500 * 0.0001 =
    // 0.05, and 0.0425 remains after decay; holding still shrinks it by 15% a frame. It must be
    // updated before the capping, which clears it at the edge.
    momentum = (momentum + e / dt * momentumAcc) * momentumDecay;
    CapCursorPositionVector(pos);
    t.setLocalPosition({pos, 0.0f});
    lastScreenTouchPosition = localTouch;
}

// Picks the block to rest on: the first or last one when the cursor was pulled past a limit,
// otherwise the nearest one moved on by the fling. TravelToBlockIndex then pulls the choice inside
// the hinted range.
void clSwipeControl::StepRelease() {
    const int n = static_cast<int>(blocks.size());
    const float c = CursorCoordinate();
    const bool beyondStart = verticalControl ? c < cursorMax : c > cursorMax;
    const bool beyondEnd = verticalControl ? c > cursorMin : c < cursorMin;
    int target = 0;
    if (beyondStart) {
        target = 0;
    } else if (beyondEnd) {
        target = n - 1;
    } else {
        const int nearest = GetNearestIndex();
        // Halves round to the even neighbour, as the fling was tuned with.
        const float blocksFlung = verticalControl ? std::fabs(momentum) * 10.0f * momentumIndexFlingMultiplier
                                                  : std::fabs(momentum) * 10.0f / 5.0f;
        // In a row, a momentum of -0.8 gives 0.8 * 10 / 5 = 1.6, rounded to 2, so a release
        // nearest block 1 heads for block 3.
        const int fling = static_cast<int>(std::nearbyint(blocksFlung));
        const bool forward = verticalControl ? momentum > 0.0f : momentum < 0.0f;
        target = forward ? nearest + fling : nearest - fling;
    }
    // Also turns the -1 of a carousel without blocks into 0, which TravelToBlockIndex then
    // rejects.
    target = std::clamp(target, 0, std::max(n - 1, 0));
    TravelToBlockIndex(target);
    // Set even when the index was rejected, so that the choice is not repeated every frame.
    cursorAutoControl = true;
}

// Lets the cursor go past its limits by overSwipeTolerance and no further: with cursorMax 0 and a
// tolerance of 1, x = 1.4 becomes 1. Hitting the stop clears the momentum, so the edge does not
// feed a later fling. The column's comparisons are mirrored because its cursorMax is the low end.
void clSwipeControl::CapCursorPositionVector(engine::Vec2& cursorPos) {
    const float tolerance = overSwipeTolerance;
    if (!verticalControl) {
        if (cursorPos.x > cursorMax + tolerance) {
            cursorPos.x = cursorMax + tolerance;
            momentum = 0.0f;
        }
        if (cursorPos.x < cursorMin - tolerance) {
            cursorPos.x = cursorMin - tolerance;
            momentum = 0.0f;
        }
        return;
    }
    if (cursorPos.y < cursorMax - tolerance) {
        cursorPos.y = cursorMax - tolerance;
        momentum = 0.0f;
    }
    if (cursorPos.y > cursorMin + tolerance) {
        cursorPos.y = cursorMin + tolerance;
        momentum = 0.0f;
    }
}

void clSwipeControl::TravelToBlockIndex(int idx) {
    if (idx < 0 || idx >= static_cast<int>(blocks.size()) || !blocks[idx]) return;
    // The negated block position is the cursor position that brings the block to the carousel's
    // origin.
    cursorTargetPosition = -blocks[idx]->originalPosition;
    if (hintMinIndex != 0 || hintMaxIndex != 0) {
        float& c = verticalControl ? cursorTargetPosition.y : cursorTargetPosition.x;
        const float low = verticalControl ? cursorMax : cursorMin;
        const float high = verticalControl ? cursorMin : cursorMax;
        // With the four blocks above and hintMaxIndex 1, a request for block 3 aims at -7.5 and is
        // held at -5, on block 2.
        if (c < low || c > high) {
            c = std::clamp(c, low, high);
            momentum = 0.0f;
        }
    }
    cursorAutoControl = true;
    isIdle = false;
    autoControlCurrentSpeed = autoControlMaxSpeed;
}

void clSwipeControl::SnapToBlockIndex(int idx) {
    if (idx < 0 || idx >= static_cast<int>(blocks.size()) || !blocks[idx]) return;
    cursorTargetPosition = -blocks[idx]->originalPosition;
    cursor->transform().setLocalPosition(cursorTargetPosition);
    // The next enabled frame without a touch therefore goes through StepRelease, which chooses the
    // resting block again.
    cursorAutoControl = false;
}

// Compares world positions along the swipe axis, so the answer follows the cursor. Empty entries
// are skipped, a tie goes to the lower index, and -1 means there was no block to measure.
int clSwipeControl::GetNearestIndex() const {
    const float own = Axis(transform().position());
    int nearest = -1;
    float best = 0.0f;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const clSwipeControlBlock* block = blocks[i].get();
        if (!block) continue;
        const float distance = std::fabs(own - Axis(block->transform().position()));
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    return nearest;
}

void clSwipeControl::UpdateBlockScales() {
    const float offset = verticalControl ? scalePivotOffset.y : scalePivotOffset.x;
    const float own = Axis(transform().position());
    // Equal or zero distances are legal settings; the small divisor stands in for the zero they
    // would produce.
    const float down = scaleDownDistance != 0.0f ? scaleDownDistance : cZERO_DIVISOR;
    const float farSpan = scaleInvisibleDistance - scaleDownDistance;
    const float span = farSpan != 0.0f ? farSpan : cZERO_DIVISOR;
    for (const auto& ref : blocks) {
        clSwipeControlBlock* block = ref.get();
        if (!block) continue;
        engine::SceneObject& object = block->sceneObject();
        const float a = std::fabs(offset + own - Axis(block->transform().position()));
        if (a > scaleInvisibleDistance) {
            // A hidden block is still measured on later passes, which is how it reappears when it
            // comes back into range.
            object.setActive(false);
            continue;
        }
        object.setActive(true);
        float s = 1.0f;
        const float farT = engine::clamp01(1.0f - (a - scaleDownDistance) / span);
        // With distances 4 and 5, the default mode gives 1 at the centre, 0.75 at 2, 0.5 at 4 and
        // 0.25 at 4.5. The border mode keeps full size up to 4 and drops to 0.5 at 4.5. Both reach
        // 0 at 5.
        if (scaleMode == SCALE_DEFAULT)
            s = a <= scaleDownDistance ? 0.5f + 0.5f * engine::clamp01(1.0f - a / down) : 0.5f * farT;
        else
            s = a <= scaleDownDistance ? 1.0f : farT;
        object.transform().setLocalScale({s, s, s});
    }
}

clSwipeControlBlock* clSwipeControl::AppendBlock() {
    const std::string name = "SwipeBlock" + std::to_string(blocks.size());
    engine::SceneObject& object = sceneObject().scene().create(name, cursor.get());
    clSwipeControlBlock& block = object.addComponent<clSwipeControlBlock>();
    AddBlock(block);
    return &block;
}

clSwipeControlBlock* clSwipeControl::AppendCustomBlock(engine::SceneObject* vGo) {
    if (!vGo) {
        engine::log("ERROR: Cannot add a null object to the swipe control!");
        return nullptr;
    }
    clSwipeControlBlock* block = vGo->getComponent<clSwipeControlBlock>();
    if (!block) {
        engine::log("ERROR: Unable to get swipe control block script from object: " + vGo->name());
        return nullptr;
    }
    // Parented before the layout runs, because the layout writes positions local to the cursor.
    vGo->setParent(cursor.get(), true);
    AddBlock(*block);
    return block;
}

void clSwipeControl::AddBlock(clSwipeControlBlock& block) {
    block.blockSize = blockSize;
    // The index is read before the block is stored, so it equals the block's place in the list.
    block.index = static_cast<int32_t>(blocks.size());
    blocks.emplace_back(&block);
    UpdateBlockOffsets();
}

void clSwipeControl::Post(const std::string& name) { clNotificationCenter::PostNotification(this, name); }
