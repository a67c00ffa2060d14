#include "LevelSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdio>
#include <sstream>

#include "content/Content.h"
#include "content/PlayLevel.h"
#include "content/gameplay/MazeGeometry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/host/Stages.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"
#include "src/flow/clLevelRunner.h"
#include "src/gameplay/clCircle.h"
#include "src/gameplay/clEngine.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clMaze.h"
#include "src/gameplay/clPlayer.h"

namespace levels {
namespace {

constexpr int kPlayTracks = 4;        // tracks 0 to 3; reaching 4 wins
constexpr int kMaxLevelFrames = 4200;  // 30 s of clock and up to 80 deaths
constexpr int kMaxRunFrames = 6000;

// What the piece would meet in one frame of the level, on each track: a door within reach above,
// one below, a barrier over it, and whether that barrier has only now come over the track (a
// piece that waits there is killed only then; one that arrives is killed by any barrier there).
struct FrameView {
    std::array<bool, kPlayTracks> up{}, down{}, barrier{}, barrierArrives{};
};

struct Run {
    explicit Run(int level, const SolverOptions& o) : options(o) {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::installStages(runtime, {});
        content::registerAll(runtime);
        engine::Screen::of(runtime).setSize(o.width, o.height);
        runner = &content::buildPlayLevelScene(runtime, level);
    }
    ~Run() {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
    }
    void frame() {
        runtime.step(options.frameTime);
        ++frames;
    }
    clEngine* playEngine() const { return clGameRefs::pEngine.pScript.get(); }
    // Runs until the play engine has started the level: that frame is the level's frame 0.
    bool runToStart() {
        while (frames < kMaxRunFrames) {
            frame();
            if (clEngine* e = playEngine(); e && e->pPrgCtrl == clEngine::enPrgCtrl::Process) return true;
        }
        return false;
    }

    SolverOptions options;
    engine::Runtime runtime;
    clLevelRunner* runner = nullptr;
    int frames = 0;
};

// Does a piece of the template's size on this track touch a shown barrier of any ring? Box2D
// counts shapes as touching a hair before they meet (its polygon skin), and so does this test.
bool barrierOver(const clMaze& maze, engine::Vec2 piece) {
    const float reach = content::maze::kPieceRadius + 0.01f;
    for (const auto& ringObject : maze.pCircles) {
        const clCircle* ring = ringObject->getComponent<clCircle>();
        for (const auto& b : ring->pBarriers) {
            const engine::SceneObject* barrier = b.get();
            if (!barrier || !barrier->activeInHierarchy()) continue;
            const auto* box = barrier->getComponent<engine::BoxCollider2D>();
            const engine::Vec3 local = barrier->transform().inverseTransformPoint({piece.x, piece.y, 0.0f});
            const float dx = std::max(std::fabs(local.x) - 0.5f * box->size.x, 0.0f);
            const float dy = std::max(std::fabs(local.y) - 0.5f * box->size.y, 0.0f);
            if (dx * dx + dy * dy < reach * reach) return true;
        }
    }
    return false;
}

FrameView look(const clEngine& e) {
    const clMaze& maze = *e.pMaze.get();
    const clPlayer& piece = *e.pPlayer.get();
    const uint32_t doors = static_cast<uint32_t>(e.pLayerMask);
    FrameView v;
    for (size_t t = 0; t < kPlayTracks; ++t) {
        const engine::Vec2 at{0.0f, piece.pPosYOffset + piece.cTRACK_POSITION[t]};
        v.up[t] = engine::Physics2D::raycast(at, {0, 1}, 0.75f, doors).has_value();
        v.down[t] = engine::Physics2D::raycast(at, {0, -1}, 0.75f, doors).has_value();
        v.barrier[t] = barrierOver(maze, at);
    }
    return v;
}

// Plays the level untouched with the clock held off, and records at the end of each frame what
// the next frame's controls and physics will find. Entry 0 is what stands at the start angles,
// before the rings first turn.
std::vector<FrameView> lookAhead(int level, const SolverOptions& options) {
    Run run(level, options);
    std::vector<FrameView> views(1);
    while (run.frames < kMaxRunFrames) {
        const clEngine* e = run.playEngine();
        if (e && e->pPrgCtrl == clEngine::enPrgCtrl::Start && e->pMaze) views[0] = look(*e);
        run.frame();
        if (e && e->pPrgCtrl == clEngine::enPrgCtrl::Process) break;
    }
    const clEngine* e = run.playEngine();
    if (!e || e->pPrgCtrl != clEngine::enPrgCtrl::Process) return views;
    while (static_cast<int>(views.size()) <= kMaxLevelFrames) {
        clGameData::pProperties.pTime = 1e9f;  // the rings turn as long as we look
        FrameView v = look(*e);
        for (size_t t = 0; t < v.barrier.size(); ++t)
            v.barrierArrives[t] = v.barrier[t] && !views.back().barrier[t];
        views.push_back(v);
        run.frame();
    }
    return views;
}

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

struct Best {
    int clock = std::numeric_limits<int>::max();  // frames that took time off the clock
    int deaths = 0;
    int taps = 0;
    int from = -1;  // state index at the end of the previous frame
    bool tapped = false;  // the state's finger is down
    bool tapHere = false;  // this frame's step was a tap
    bool reached() const { return clock != std::numeric_limits<int>::max(); }
    bool betterThan(const Best& o) const {
        if (clock != o.clock) return clock < o.clock;
        if (deaths != o.deaths) return deaths < o.deaths;
        return taps < o.taps;
    }
};

State stateOf(int index) {
    if (index >= 4 * kPlayTracks) return {0, index - 4 * kPlayTracks, false, false};
    return {index / 4, -1, (index & 2) != 0, (index & 1) != 0};
}

int framesAway(float dt) {
    float t = 0.0f;
    int n = 0;
    while (t < clEngine::cCOlLISION_TIME) {
        t += dt;
        ++n;
    }
    return n;
}

int clockFrames(float dt) {
    float t = clGameDefs::cLEVEL_TIME;
    int n = 0;
    while (t > 0.0f) {
        t -= dt;
        ++n;
    }
    return n;  // the frame that takes the clock to 0 or below ends the level
}

float secondsAfter(int frames, float dt) {
    float t = clGameDefs::cLEVEL_TIME;
    for (int i = 0; i < frames; ++i) t -= dt;
    return t;
}

struct Search {
    bool won = false;
    int endFrame = 0;
    int clock = 0;
    int deaths = 0;
    std::vector<int> taps;  // level frames
};

// The same rules as the play engine, frame by frame: physics first (a barrier over the piece
// kills it), then the tap, then the clock. Best plan = fewest frames off the clock, then fewest
// deaths, then fewest taps.
Search plan(const std::vector<FrameView>& views, float dt) {
    const int away = framesAway(dt);
    const int timeout = clockFrames(dt);
    const int states = 4 * kPlayTracks + away;
    const int frames = static_cast<int>(views.size());
    std::vector<std::vector<Best>> best(static_cast<size_t>(frames), std::vector<Best>(static_cast<size_t>(states)));
    best[0][0] = Best{0, 0, 0, -1, false, false};
    Search result;
    Best winner;
    int winFrame = -1;

    auto offer = [&](int f, State s, Best b) {
        if (b.clock >= timeout) return;  // the clock ran out in this frame
        b.tapped = s.tapped;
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
    if (winFrame < 0) return result;
    result.won = true;
    result.endFrame = winFrame;
    result.clock = winner.clock;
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

engine::Vec2 tapPoint(const SolverOptions& o) {
    return {0.5f * static_cast<float>(o.width), 0.4f * static_cast<float>(o.height)};
}

// Plays the plan through a fresh run, tapping at its frames, and reads the result.
void replay(Plan& p, const SolverOptions& options) {
    Run run(p.level, options);
    bool done = false;
    run.runner->pOnResult = [&](bool victory, float left) {
        if (done) return;
        done = true;
        p.replayWon = victory;
        p.replaySecondsLeft = left;
    };
    const engine::Vec2 at = tapPoint(options);
    size_t next = 0;
    while (!done && run.frames < kMaxRunFrames) {
        if (next < p.tapFrames.size() && p.tapFrames[next] == run.frames) {
            engine::InputState::of(run.runtime).touchDown(0, at);
        } else if (next < p.tapFrames.size() && p.tapFrames[next] + 1 == run.frames) {
            engine::InputState::of(run.runtime).touchUp(0, at);
            ++next;
        }
        run.frame();
    }
}

}  // namespace

Plan solve(int level, const SolverOptions& options) {
    engine::Log::setQuiet(true);
    Plan p;
    p.level = level;
    const std::vector<FrameView> views = lookAhead(level, options);
    int start = 0;
    {
        Run run(level, options);
        run.runToStart();
        start = run.frames - 1;  // the frame in which the level started
    }
    const Search s = plan(views, options.frameTime);
    p.won = s.won;
    if (s.won) {
        p.secondsLeft = secondsAfter(s.clock, options.frameTime);
        p.score = static_cast<int>(p.secondsLeft * clGameDefs::cPOINTS_MULTIPLIER);
        p.deaths = s.deaths;
        for (int f : s.taps) p.tapFrames.push_back(start + f);
        p.endFrame = start + s.endFrame;
        replay(p, options);
    }
    engine::Log::setQuiet(false);
    return p;
}

std::string planScript(const Plan& p, const SolverOptions& options) {
    std::ostringstream out;
    const engine::Vec2 at = tapPoint(options);
    // Scripts point from the top left, as a person points at a picture.
    const int x = static_cast<int>(at.x);
    const int y = options.height - static_cast<int>(at.y);
    char left[32];
    std::snprintf(left, sizeof left, "%.2f", static_cast<double>(p.secondsLeft));
    out << "# Level " << p.level + 1 << ": " << (p.won ? "won" : "not won") << " with " << p.tapFrames.size()
        << " taps and " << p.deaths << " deaths, " << left << " s left\n";
    for (int f : p.tapFrames) out << f << " tap " << x << ' ' << y << '\n';
    out << p.endFrame + 5 << " quit\n";
    return out.str();
}

}  // namespace levels
