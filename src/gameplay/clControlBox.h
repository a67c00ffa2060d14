#pragma once

#include <array>
#include <string>

#include "engine/scene/Math.h"

// Turns touches (or the left Control key on desktop) into the one action button.
class clControlBox {
public:
    enum class enControlType { Null = 0, Keyboard = 1, Touch = 2 };
    enum class enControlButton { Null = 0, Action = 1 };
    enum class enControlState { Null = 0, Down = 1, Press = 2, Up = 3 };

    struct stControlTouch {
        engine::Rect pAction;  // screen pixels, origin bottom-left
    };

    const std::array<std::string, 2> cCONTROL_NAME{"", "Fire1"};
    enControlType pType = enControlType::Null;
    stControlTouch pTouch;
    bool pEnabled = false;

    clControlBox();
    void mEnabled(bool aEnable) { pEnabled = aEnable; }
    bool mIsControlDown(enControlButton aID) const;
    bool mIsControlPress(enControlButton aID) const;
    bool mIsControlUp(enControlButton aID) const;

private:
    template <class PhaseTest>
    bool mTouchAnswer(enControlButton aID, PhaseTest aPhase) const;
};
