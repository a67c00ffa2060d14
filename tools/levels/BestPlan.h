#pragma once

#include <vector>

#include "FrameView.h"

namespace levels {

// The taps that win a level with the most time left, deaths allowed: the clock stands still
// while a dead piece is away, so dying is a way of waiting.
struct BestPlan {
    bool won = false;
    int endFrame = 0;       // the level frame of the winning hop
    int clockFrames = 0;    // frames that took time off the clock
    int deaths = 0;
    std::vector<int> taps;  // level frames
};

// The same rules as the play engine, frame by frame: physics first (a barrier over the piece
// kills it), then the tap, then the clock. Best = fewest frames off the clock, then fewest
// deaths, then fewest taps.
BestPlan planWithDeaths(const Views& views, float frameTime);

// How many frames a dead piece stays away, and the frame whose clock step ends the level.
int framesAway(float frameTime);
int timeoutFrame(float frameTime);
// The clock after so many frames of it.
float secondsAfter(int clockFrames, float frameTime);

}  // namespace levels
