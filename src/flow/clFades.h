#pragma once

#include "engine/scene/Math.h"
#include "src/core/clScreenFader.h"

// The two fades of the game's flow, both full-screen black at GUI depth -10, polled every frame
// step until they report false.
class clFades {
public:
    static constexpr int cDEPTH = -10;

    // Alpha 1 to 0 over a second, removed when done.
    static bool mFromBlack() { return clScreenFader::mFade(cDEPTH, engine::Color::black(), 1.0f, 0.0f, 1.0f, true); }
    // Alpha 0 to 1 over half a second, kept when done: the screen stays black until the next
    // fade from black.
    static bool mToBlack() { return clScreenFader::mFade(cDEPTH, engine::Color::black(), 0.0f, 1.0f, 0.5f, false); }
};
