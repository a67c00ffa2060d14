#pragma once

#include <array>

#include "FrameView.h"

namespace levels {

// A person's way through a level: four taps, one hop inward each, that never kill the piece,
// and that still win when any one of them comes early or late by up to `tolerance` frames with
// the others as they were; a person cannot tap twice within `minGap` frames.
struct PersonRules {
    int tolerance = 6;  // 0.10 s at 60 frames a second
    int minGap = 12;    // 0.20 s
    bool barriers = true;  // false: as if no barrier were shown (what the barriers cost)
};

struct PersonPlan {
    bool found = false;
    std::array<int, kPlayTracks> taps{};  // level frames, one per hop
    int tolerance = 0;                    // the largest shift every tap takes on its own
    int winFrame() const { return taps[kPlayTracks - 1]; }
};

// The plan that wins soonest under the rules and, among those that win as soon, the one that
// takes the largest shifts. `timeoutFrames`: the frame whose clock step ends the level.
PersonPlan planForPerson(const Views& views, int timeoutFrames, const PersonRules& rules = {});

// The largest shift, in frames, that each of these taps takes on its own (-1: the plan fails
// as it stands).
int toleranceOf(const Views& views, const std::array<int, kPlayTracks>& taps, int timeoutFrames,
                const PersonRules& rules = {});

}  // namespace levels
