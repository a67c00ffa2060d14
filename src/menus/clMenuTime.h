#pragma once

#include "engine/scene/Time.h"

// The time step of menu animation: the frame's time, or a fixed 0.016 s while the game is paused
// (time scale 0), so that menus keep moving over a frozen game.
inline float mMenuTimeStep() {
    return engine::Time::timeScale() == 0.0f ? 0.016f : engine::Time::frameTime();
}
