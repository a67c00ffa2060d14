/*
 * Answers whether the action button went down, is held or came up in the current frame, reading
 * the input device anew on each question and storing no press state. The device type is chosen
 * once in the constructor, and every query is false until the owner enables the box.
 */
#include "src/gameplay/clControlBox.h"

#include "engine/input/Input.h"
#include "src/core/clGeoFunctions.h"

// The area is computed from the screen size at construction and not updated later. On a screen
// 1920 pixels high it reaches up to 1920 / 1.2 = 1600, leaving the top 320 out.
clControlBox::clControlBox() {
    pType = engine::Input::deviceType() == engine::DeviceType::Desktop ? enControlType::Keyboard
                                                                         : enControlType::Touch;
    // The whole width and the lower five sixths: the top band is the HUD's.
    pTouch.pAction = {0.0f, 0.0f, static_cast<float>(engine::Input::screenWidth()),
                      static_cast<float>(engine::Input::screenHeight()) / 1.2f};
    pEnabled = false;
}

// Checks the touches whose phase passes `aPhase` against the action area. Each match overwrites
// the answer, so the last one decides; with no match, or for a button other than Action, the
// answer is false.
template <class PhaseTest>
bool clControlBox::mTouchAnswer(enControlButton aID, PhaseTest aPhase) const {
    bool answer = false;
    for (const engine::Touch& touch : engine::Input::touches())
        if (aPhase(touch.phase) && aID == enControlButton::Action)
            answer = clGeoFunctions::mPointInRect(touch.position.x, touch.position.y, pTouch.pAction.x,
                                                  pTouch.pAction.y, pTouch.pAction.width, pTouch.pAction.height);
    return answer;
}

bool clControlBox::mIsControlDown(enControlButton aID) const {
    if (!pEnabled) return false;
    switch (pType) {
        // The key is read directly here, so `aID` plays no part on the keyboard, whereas the held
        // and released queries look up a button name by it.
        case enControlType::Keyboard: return engine::Input::keyDown(engine::Key::LeftControl);
        case enControlType::Touch:
            return mTouchAnswer(aID, [](engine::TouchPhase p) { return p == engine::TouchPhase::Began; });
        default: return false;
    }
}

bool clControlBox::mIsControlPress(enControlButton aID) const {
    if (!pEnabled) return false;
    switch (pType) {
        case enControlType::Keyboard: return engine::Input::button(cCONTROL_NAME[static_cast<size_t>(aID)]);
        case enControlType::Touch:
            return mTouchAnswer(aID, [](engine::TouchPhase p) {
                // Began is included, so a touch counts as held from its very first frame.
                return p == engine::TouchPhase::Began || p == engine::TouchPhase::Moved ||
                       p == engine::TouchPhase::Stationary;
            });
        default: return false;
    }
}

bool clControlBox::mIsControlUp(enControlButton aID) const {
    if (!pEnabled) return false;
    switch (pType) {
        case enControlType::Keyboard: return engine::Input::buttonUp(cCONTROL_NAME[static_cast<size_t>(aID)]);
        case enControlType::Touch:
            return mTouchAnswer(aID, [](engine::TouchPhase p) { return p == engine::TouchPhase::Ended; });
        default: return false;
    }
}
