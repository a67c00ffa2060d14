#include "BestPlan.h"

#include <algorithm>
#include <limits>

#include "src/core/clGameDefs.h"
#include "src/gameplay/clEngine.h"

namespace levels {
namespace {

// The piece's state at the end of a frame: on a track and in play (whether the finger went down
// in that frame, since the next tap must wait for it to lift, and whether the piece has just
// arrived on its track), or away after a death with so many frames of waiting counted.
struct State {
    int track = 0;
    int away = -1;  // -1 in play; else collision frames counted
    bool tapped = false;
    bool arrived = false;
    int index() const {
        return away < 0 ? track * 4 + (tapped ? 2 : 0) + (arrived ? 1 : 0) : 4 * kPlayTracks + away;
    }
};

State stateOf(int index) {
    if (index >= 4 * kPlayTracks) return {0, index - 4 * kPlayTracks, false, false};
    return {index / 4, -1, (index & 2) != 0, (index & 1) != 0};
}

struct Best {
    int clock = std::numeric_limits<int>::max();  // frames that took time off the clock
    int deaths = 0;
    int taps = 0;
    int from = -1;         // state index at the end of the previous frame
    bool tapHere = false;  // this frame's step was a tap
    bool reached() const { return clock != std::numeric_limits<int>::max(); }
    bool betterThan(const Best& o) const {
        if (clock != o.clock) return clock < o.clock;
        if (deaths != o.deaths) return deaths < o.deaths;
        return taps < o.taps;
    }
};

}  // namespace

int framesAway(float dt) {
    float t = 0.0f;
    int n = 0;
    while (t < clEngine::cCOlLISION_TIME) {
        t += dt;
        ++n;
    }
    return n;
}

int timeoutFrame(float dt) {
    float t = clGameDefs::cLEVEL_TIME;
    int n = 0;
    while (t > 0.0f) {
        t -= dt;
        ++n;
    }
    return n;
}

float secondsAfter(int frames, float dt) {
    float t = clGameDefs::cLEVEL_TIME;
    for (int i = 0; i < frames; ++i) t -= dt;
    return t;
}

BestPlan planWithDeaths(const Views& views, float dt) {
    const int away = framesAway(dt);
    const int timeout = timeoutFrame(dt);
    const int states = 4 * kPlayTracks + away;
    const int frames = static_cast<int>(views.size());
    std::vector<std::vector<Best>> best(static_cast<size_t>(frames), std::vector<Best>(static_cast<size_t>(states)));
    best[0][0] = Best{0, 0, 0, -1, false};
    Best winner;
    int winFrame = -1;

    auto offer = [&](int f, State s, const Best& b) {
        if (b.clock >= timeout) return;  // the clock ran out in this frame
        Best& slot = best[static_cast<size_t>(f)][static_cast<size_t>(s.index())];
        if (b.betterThan(slot)) slot = b;
    };
    for (int f = 1; f < frames; ++f) {
        const FrameView& v = views[static_cast<size_t>(f)];
        for (int i = 0; i < states; ++i) {
            const Best& here = best[static_cast<size_t>(f - 1)][static_cast<size_t>(i)];
            if (!here.reached()) continue;
            const State s = stateOf(i);
            Best next = here;
            next.from = i;
            next.tapHere = false;
            if (s.away >= 0) {  // away: counting down, the clock stands still
                const int counted = s.away + 1;
                offer(f, counted >= away ? State{0, -1, false, true} : State{0, counted, false, false}, next);
                continue;
            }
            const size_t ts = static_cast<size_t>(s.track);
            if (s.arrived ? v.barrier[ts] : v.barrierArrives[ts]) {
                // Killed before the controls are read; this frame counts as away.
                next.deaths += 1;
                offer(f, away <= 1 ? State{0, -1, false, true} : State{0, 1, false, false}, next);
                continue;
            }
            next.clock += 1;
            offer(f, State{s.track, -1, false, false}, next);  // wait
            if (s.tapped) continue;
            Best tap = next;
            tap.taps += 1;
            tap.tapHere = true;
            if (v.up[ts]) {
                if (s.track + 1 == kPlayTracks) {
                    if (tap.clock < timeout && (winFrame < 0 || tap.betterThan(winner))) {
                        winner = tap;
                        winFrame = f;
                    }
                } else {
                    offer(f, State{s.track + 1, -1, true, true}, tap);
                }
            } else if (v.down[ts]) {
                offer(f, State{s.track > 0 ? s.track - 1 : 0, -1, true, s.track > 0}, tap);
            } else {
                tap.deaths += 1;
                offer(f, State{0, 0, false, false}, tap);
            }
        }
    }
    BestPlan result;
    if (winFrame < 0) return result;
    result.won = true;
    result.endFrame = winFrame;
    result.clockFrames = winner.clock;
    result.deaths = winner.deaths;
    result.taps.push_back(winFrame);
    for (int f = winFrame - 1, i = winner.from; f > 0 && i >= 0; --f) {
        const Best& b = best[static_cast<size_t>(f)][static_cast<size_t>(i)];
        if (b.tapHere) result.taps.push_back(f);
        i = b.from;
    }
    std::reverse(result.taps.begin(), result.taps.end());
    return result;
}

}  // namespace levels
