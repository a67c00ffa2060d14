/*
 * Solves a level in two steps: it records what each frame offers on every track, lets the two
 * planners search those views, then replays their taps in fresh runs to see whether the real
 * engine agrees. The planners count level frames while replay and the scripts count program
 * frames; the start frame links the two. Apart from the solving, it judges fairness, writes plans
 * as scripts and computes rank correlations.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

#include "BestPlan.h"
#include "EngineViews.h"
#include "PersonPlan.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/platform/Log.h"
#include "src/core/clGameDefs.h"
#include "src/flow/clLevelRunner.h"
#include "src/gameplay/clEngine.h"

namespace levels {
namespace {

constexpr int kLookFrames = 4200;  // 30 s of clock and up to 80 deaths

engine::Vec2 tapPoint(const RunOptions& o) {
    return {0.5f * static_cast<float>(o.width), 0.4f * static_cast<float>(o.height)};
}

// The program frame in which the level starts: its frame 0.
int startFrame(int level, const RunOptions& options, const content::maze::Layout* layout) {
    // frames() counts the frames already run, so the last one has the number frames() - 1: if the
    // tenth frame starts the level, the result is 9.
    LevelRun run(level, options, layout);
    run.runToStart();
    return run.frames() - 1;
}

Plan fromBest(const BestPlan& b, int start, float dt) {
    Plan p;
    p.won = b.won;
    if (!b.won) return p;
    // Plan::confirmed compares the seconds with ==, so they are counted down frame by frame; a
    // single multiplication could differ in the last bits.
    p.secondsLeft = secondsAfter(b.clockFrames, dt);
    p.deaths = b.deaths;
    // With start 9, a tap in level frame 40 becomes program frame 49.
    for (int f : b.taps) p.tapFrames.push_back(start + f);
    p.endFrame = start + b.endFrame;
    return p;
}

Plan fromPerson(const PersonPlan& person, int start, float dt) {
    Plan p;
    p.won = person.found;
    if (!person.found) return p;
    p.secondsLeft = secondsAfter(person.winFrame(), dt);  // nobody dies: every frame is on the clock
    for (int f : person.taps) p.tapFrames.push_back(start + f);
    p.endFrame = start + person.winFrame();
    return p;
}

// Every tap of the plan moved on its own to each end of the rule's shifts, each in a fresh run.
// The ends are the hard cases: a door is in reach over one unbroken stretch of frames, and a
// shift only lengthens the stand on one track (by as much as it shortens the other), so a plan
// that holds at both ends holds in between.
bool shiftsHold(int level, const Plan& plan, int tolerance, const RunOptions& options,
                const content::maze::Layout* layout) {
    for (size_t i = 0; i < plan.tapFrames.size(); ++i) {
        for (int shift : {-tolerance, tolerance}) {
            std::vector<int> taps = plan.tapFrames;
            // replay takes the taps in ascending order, so a shift must not carry a tap past its
            // neighbour.
            taps[i] += shift;
            const Outcome o = replay(level, taps, options, layout);
            if (!o.won || o.deaths != 0) return false;
        }
    }
    return true;
}

// Rank 1 goes to the smallest value, and equal values share the mean of their places: {5, 3, 5}
// gives {2.5, 1, 2.5}.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        // i and j are the first and last places of the tie, counted from 0; places 1 and 2 give
        // 0.5 * 3 + 1 = 2.5.
        const double mean = 0.5 * static_cast<double>(i + j) + 1.0;
        for (size_t k = i; k <= j; ++k) r[order[k]] = mean;
        i = j + 1;
    }
    return r;
}

}  // namespace

// Needs a report made with replayShifts on, as shiftsReplayed stays false otherwise. A negative
// untouchedDeath means that the piece left alone was not hit, which passes.
bool fairForAPerson(const LevelReport& r) {
    return r.best.won && r.best.confirmed() && r.person.won && r.person.confirmed() && r.person.deaths == 0 &&
           r.toleranceFrames >= kRequiredTolerance && r.shiftsReplayed &&
           (r.untouchedDeath < 0.0f || r.untouchedDeath >= kUntouchedLife);
}

// The cast drops the fraction.
int Plan::score() const { return static_cast<int>(secondsLeft * clGameDefs::cPOINTS_MULTIPLIER); }

// A run that reaches kMaxFrames without a result returns as not won with 0 seconds left, but keeps
// the deaths counted so far.
Outcome replay(int level, const std::vector<int>& tapFrames, const RunOptions& options,
               const content::maze::Layout* layout) {
    LevelRun run(level, options, layout);
    Outcome out;
    bool done = false;
    // Only the first result counts; later calls leave the outcome alone.
    run.runner().pOnResult = [&](bool victory, float left) {
        if (done) return;
        done = true;
        out.won = victory;
        out.secondsLeft = left;
    };
    const engine::Vec2 at = tapPoint(options);
    size_t next = 0;
    bool away = false;
    while (!done && run.frames() < LevelRun::kMaxFrames) {
        // A tap is a touch down in its own frame and a touch up in the next. Taps must therefore
        // ascend and lie at least two frames apart: a tap whose frame has passed is waited for in
        // vain, and it holds up those behind it.
        if (next < tapFrames.size() && tapFrames[next] == run.frames()) {
            engine::InputState::of(run.runtime()).touchDown(0, at);
        } else if (next < tapFrames.size() && tapFrames[next] + 1 == run.frames()) {
            engine::InputState::of(run.runtime()).touchUp(0, at);
            ++next;
        }
        run.frame();
        const clEngine* e = run.playEngine();
        const bool dead = e && e->pPrgCtrl == clEngine::enPrgCtrl::Collision;
        // The Collision state can last many frames, so a death is counted only on entering it.
        if (dead && !away) ++out.deaths;
        away = dead;
    }
    return out;
}

LevelReport solve(int level, const RunOptions& options, const content::maze::Layout* layout, bool replayShifts) {
    engine::Log::setQuiet(true);
    LevelReport r;
    r.level = level;
    const float dt = options.frameTime;
    const int start = startFrame(level, options, layout);
    const Views views = engineViews(level, options, kLookFrames, layout);
    // The level never started, so the report goes back with its defaults: nothing won, nothing
    // confirmed.
    if (views.empty()) {
        engine::Log::setQuiet(false);
        return r;
    }
    r.best = fromBest(planWithDeaths(views, dt), start, dt);
    if (r.best.won) r.best.replayed = replay(level, r.best.tapFrames, options, layout);

    const int timeout = timeoutFrame(dt);
    PersonRules rules;
    rules.tolerance = kRequiredTolerance;
    const PersonPlan person = planForPerson(views, timeout, rules);
    r.person = fromPerson(person, start, dt);
    if (person.found) {
        r.person.replayed = replay(level, r.person.tapFrames, options, layout);
        r.toleranceFrames = person.tolerance;
        if (replayShifts) r.shiftsReplayed = shiftsHold(level, r.person, rules.tolerance, options, layout);
        PersonRules unbarred = rules;
        unbarred.barriers = false;
        // The same search with barriers ignored shows what they cost: wins in frames 600 and 540
        // make a wait of 60 frames, or 1 s.
        const PersonPlan free = planForPerson(views, timeout, unbarred);
        if (free.found) r.barrierWait = static_cast<float>(person.winFrame() - free.winFrame()) * dt;
    }
    // A piece left alone stays on track 0, so the first barrier over that track ends it: frame 90
    // gives 1.5 s. The search stops at the timeout, where the level is over anyway.
    for (int f = 1; f < timeout && f < static_cast<int>(views.size()); ++f) {
        if (views[static_cast<size_t>(f)].barrier[0]) {
            r.untouchedDeath = static_cast<float>(f) * dt;
            break;
        }
    }
    engine::Log::setQuiet(false);
    return r;
}

std::string planScript(int level, const Plan& p, const RunOptions& options) {
    std::ostringstream out;
    const engine::Vec2 at = tapPoint(options);
    // Scripts point from the top left, as a person points at a picture.
    const int x = static_cast<int>(at.x);
    // With a height of 768 the tap point is at 307.2, cut to 307, and the script says 461.
    const int y = options.height - static_cast<int>(at.y);
    char left[32];
    std::snprintf(left, sizeof left, "%.2f", static_cast<double>(p.secondsLeft));
    out << "# Level " << level + 1 << ": " << (p.won ? "won" : "not won") << " with " << p.tapFrames.size()
        << " taps and " << p.deaths << " deaths, " << left << " s left\n";
    for (int f : p.tapFrames) out << f << " tap " << x << ' ' << y << '\n';
    // A few frames beyond the end, so that the level's result comes before the quit.
    out << p.endFrame + 5 << " quit\n";
    return out.str();
}

// Returns 0 when there is nothing to compare: lengths that differ, fewer than two values, or a
// series whose values are all equal.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) return 0.0;
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size());
    // Ties share mean ranks, so the ranks still add up as 1 to n do, and their mean stays (n + 1)
    // / 2.
    const double mean = (n + 1.0) / 2.0;
    double cov = 0, va = 0, vb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - mean) * (rb[i] - mean);
        va += (ra[i] - mean) * (ra[i] - mean);
        vb += (rb[i] - mean) * (rb[i] - mean);
    }
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0.0;
}

}  // namespace levels
