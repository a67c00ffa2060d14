/*
 * Searches for a maze layout that makes the levels fair and steadily harder. Several chains of
 * simulated annealing run in parallel, each changing a layout at random, judging the touched
 * levels with the person's planner and turning the results into one cost, lower being better. The
 * chains judge on modelled views; scoreOnEngine repeats the judgement on the real play engine, and
 * layoutHeader writes a layout out as C++ source. Angles, gaps, slots and reaches are what the
 * search may change, while clMaze::cLEVELS fixes the speeds and which doors and barriers each
 * level shows.
 */
#include "MazeSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "BestPlan.h"
#include "EngineViews.h"
#include "LevelSolver.h"
#include "ModelViews.h"
#include "engine/platform/Log.h"
#include "PersonPlan.h"
#include "src/gameplay/clMaze.h"

namespace levels {
namespace {

namespace maze = content::maze;

constexpr float kFrameTime = 0.0166667f;
constexpr float kDoorClearance = 8.0f;      // degrees between a shown door's gap and a shown barrier
constexpr float kBarrierSpacing = 20.0f;    // degrees between two barriers shown together
// This and the next two aims are stricter than what the report asks (-0.6, six levels, 0.5 s),
// which leaves room for differences between model and engine.
constexpr double kTargetCorrelation = -0.8;
constexpr int kTargetWaiting = 9;
constexpr float kWaitAimed = 1.0f;  // seconds of waiting that surely count on the engine too
// The difficulty curve aimed at: the seconds a person has left, from 27 on the first level to 10
// on the last, give or take 2.
constexpr float kFirstLevelLeft = 27.0f;
constexpr float kLastLevelLeft = 10.0f;
constexpr float kCurveSlack = 2.0f;

// The shorter way round the circle: 350 and 10 degrees are 340 apart one way, so the result is 20.
float separation(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

float fastest(int ring) {
    float v = 0.0f;
    for (const auto& level : clMaze::cLEVELS) v = std::max(v, level[static_cast<size_t>(ring)].pSpeed);
    return v;
}

// The narrowest gap that keeps a door in reach for 2 x tolerance + 3 frames at the ring's
// fastest speed.
float narrowestGap(int ring, int tolerance) {
    // A tolerance of 6 asks for 15 frames; at 90 degrees per second that is 15 * 90 * 0.0166667 =
    // 22.5 degrees.
    return static_cast<float>(2 * tolerance + 3) * fastest(ring) * kFrameTime;
}

// The first door set in the row stands for the ring in that level; -1 means that none is shown.
int shownDoor(const clMaze::stCircle& row) {
    for (size_t d = 0; d < row.pDoors.size(); ++d)
        if (row.pDoors[d]) return static_cast<int>(d);
    return -1;
}

// A barrier that no level shows has no effect on any judgement, so the search and the reach check
// pass over it.
bool barrierUsed(int ring, int b) {
    for (const auto& level : clMaze::cLEVELS)
        if (level[static_cast<size_t>(ring)].pBarriers[static_cast<size_t>(b)]) return true;
    return false;
}

bool doorUsed(int ring, int d) {
    for (const auto& level : clMaze::cLEVELS)
        if (shownDoor(level[static_cast<size_t>(ring)]) == d) return true;
    return false;
}

// Frames are level frames; both counts stay 0 when the level is not fair.
struct LevelResult {
    bool fair = false;
    int winFrame = 0;
    int waitFrames = 0;
};

// Fair with `margin` frames of tolerance to spare; seconds left and waits as the rule's own
// tolerance gives them, which is what the level solver asks of the engine.
LevelResult judgeViews(const Views& views, int margin) {
    const int timeout = timeoutFrame(kFrameTime);
    PersonRules rules;
    rules.tolerance = kRequiredTolerance + margin;
    LevelResult r;
    // The stricter pass only decides whether the level is fair. Its plan is dropped, since its
    // seconds could differ from those the level solver reports.
    if (margin > 0 && !planForPerson(views, timeout, rules).found) return r;
    rules.tolerance = kRequiredTolerance;
    const PersonPlan p = planForPerson(views, timeout, rules);
    if (!p.found) return r;
    r.fair = true;
    r.winFrame = p.winFrame();
    rules.barriers = false;
    const PersonPlan free = planForPerson(views, timeout, rules);
    // Waiting is the delay that barriers cause: the win frame with them less the win frame without
    // them.
    r.waitFrames = free.found ? p.winFrame() - free.winFrame() : 0;
    return r;
}

// On the model, which may differ from the engine by a frame at an edge: a frame to spare.
LevelResult judgeLevel(int level, const maze::Layout& layout, int tolerance) {
    // The views reach a little beyond the timeout, by the tolerance and two frames more. A
    // tolerance of 7 against the required 6 becomes a margin of 1.
    const int frames = timeoutFrame(kFrameTime) + tolerance + 2;
    return judgeViews(modelViews(level, layout, kFrameTime, frames), tolerance - kRequiredTolerance);
}

LayoutScore scoreOf(const std::array<LevelResult, kLevelCount>& results) {
    LayoutScore s;
    std::vector<double> number, left;
    for (int n = 0; n < kLevelCount; ++n) {
        const LevelResult& r = results[static_cast<size_t>(n)];
        // A level that is not fair counts as 0 seconds left, so it also weighs on the correlation
        // and on the curve below.
        s.secondsLeft[static_cast<size_t>(n)] = r.fair ? secondsAfter(r.winFrame, kFrameTime) : 0.0f;
        s.barrierWait[static_cast<size_t>(n)] = static_cast<float>(r.waitFrames) * kFrameTime;
        if (r.fair) ++s.fairLevels;
        if (r.fair && static_cast<float>(r.waitFrames) * kFrameTime >= kWaitAimed) ++s.waiting;
        number.push_back(n + 1);
        left.push_back(s.secondsLeft[static_cast<size_t>(n)]);
    }
    s.correlation = rankCorrelation(number, left);
    // Two levels short of fair, a correlation of -0.7 and 8 waiting levels cost 2000 + 30 + 40 =
    // 2070. Meeting a target earns nothing beyond a cost of 0.
    s.cost = 1000.0 * (kLevelCount - s.fairLevels) + 300.0 * std::max(0.0, s.correlation - kTargetCorrelation) +
             40.0 * std::max(0, kTargetWaiting - s.waiting);
    // The first level, the one a new player meets, is the easiest.
    const float first = s.secondsLeft[0];
    // Each later level should leave at least a second less than the first: 28 s against a first
    // level of 27.5 s costs 10 * 1.5 = 15.
    for (size_t n = 1; n < s.secondsLeft.size(); ++n) s.cost += 10.0 * std::max(0.0f, s.secondsLeft[n] + 1.0f - first);
    for (int n = 0; n < kLevelCount; ++n) {
        const float along = static_cast<float>(n) / (kLevelCount - 1);
        const float aim = kFirstLevelLeft + (kLastLevelLeft - kFirstLevelLeft) * along;
        // Inside the slack the curve costs nothing. The last level aims at 10 s, so 15 s left is 3
        // s too far off and costs 2 * 9 = 18.
        const float off = std::max(0.0f, std::fabs(s.secondsLeft[static_cast<size_t>(n)] - aim) - kCurveSlack);
        s.cost += 2.0 * static_cast<double>(off * off);
    }
    return s;
}

// A change the search tries, and the levels whose judgement it can change.
struct Move {
    std::vector<int> levels;
};

// Pass -1 for the door or the barrier that is not meant. A door counts only in levels where it is
// the one shownDoor picks.
std::vector<int> levelsShowing(int ring, int door, int barrier) {
    std::vector<int> out;
    for (int n = 0; n < kLevelCount; ++n) {
        const clMaze::stCircle& row = clMaze::cLEVELS[static_cast<size_t>(n)][static_cast<size_t>(ring)];
        if ((door >= 0 && shownDoor(row) == door) || (barrier >= 0 && row.pBarriers[static_cast<size_t>(barrier)]))
            out.push_back(n);
    }
    return out;
}

std::vector<int> allLevels() {
    std::vector<int> out(kLevelCount);
    for (int n = 0; n < kLevelCount; ++n) out[static_cast<size_t>(n)] = n;
    return out;
}

// Barriers must reach a track where the piece can be hurt: inward from the outer slot, outward
// from the inner one.
void fitReaches(maze::RingLayout& ring) {
    for (auto& reach : ring.barrierReach) {
        if (ring.slot == 0) reach = maze::Reach::Inward;
        if (ring.slot == maze::kSlots - 1) reach = maze::Reach::Outward;
    }
}

// Rounds to a whole degree in 0 to 359: -30.4 becomes -30 and then 330. Whole degrees also pass
// unchanged through the rounding in layoutHeader.
float wrapDegrees(float a) {
    a = std::fmod(std::round(a), 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// One annealing chain. results_ and score_ must belong to layout_ at all times, because run judges
// again only the levels a move names and takes the others from results_.
class Chain {
public:
    Chain(const maze::Layout& start, unsigned seed, int tolerance) : layout_(start), rng_(seed), tolerance_(tolerance) {
        for (int n = 0; n < kLevelCount; ++n) results_[static_cast<size_t>(n)] = judgeLevel(n, layout_, tolerance_);
        score_ = judged(layout_, results_);
    }

    void run(long iterations, const std::function<void(const maze::Layout&, const LayoutScore&)>& better) {
        best_ = layout_;
        bestScore_ = score_;
        for (long i = 0; i < iterations; ++i) {
            // The heat falls geometrically from 60 towards 0.3 and is about 4.2 halfway. A rise in
            // cost of 60 is taken with probability exp(-1), about 37%, at the start and
            // practically never at the end.
            const double heat = 60.0 * std::pow(0.3 / 60.0, static_cast<double>(i) / static_cast<double>(iterations));
            maze::Layout candidate = layout_;
            const Move move = change(candidate);
            std::array<LevelResult, kLevelCount> results = results_;
            // A move that names too few levels would leave stale results in the score.
            for (int n : move.levels) results[static_cast<size_t>(n)] = judgeLevel(n, candidate, tolerance_);
            const LayoutScore score = judged(candidate, results);
            const double rise = score.cost - score_.cost;
            // A change that does not raise the cost is always taken; a worse one is taken by
            // chance, which lets the chain leave a local minimum.
            if (rise > 0.0 && std::uniform_real_distribution<double>(0, 1)(rng_) >= std::exp(-rise / heat)) continue;
            layout_ = candidate;
            results_ = results;
            score_ = score;
            // The chain may drift to worse layouts afterwards, so the best one is kept apart from
            // the current one.
            if (score_.cost < bestScore_.cost) {
                best_ = layout_;
                bestScore_ = score_;
                better(best_, bestScore_);
            }
        }
    }
    const maze::Layout& best() const { return best_; }
    const LayoutScore& bestScore() const { return bestScore_; }

private:
    // A layout that breaks a rule costs more than any that keeps them all, so that a start that
    // breaks some is mended first.
    LayoutScore judged(const maze::Layout& l, const std::array<LevelResult, kLevelCount>& results) const {
        LayoutScore s = scoreOf(results);
        s.cost += 5000.0 * static_cast<double>(layoutFaults(l, tolerance_).size());
        return s;
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float jitter(float spread) { return std::normal_distribution<float>(0.0f, spread)(rng_); }
    // Mostly a nudge, now and then anywhere at all.
    float newAngle(float old) {
        return wrapDegrees(pick(5) == 0 ? static_cast<float>(pick(360)) : old + jitter(25.0f));
    }

    // Makes one random change in place. Of 20 equally likely kinds, 6 move a door, 8 move a
    // barrier, 2 turn a barrier's reach, 3 change a gap and 1 swaps two slots. The returned levels
    // must cover all whose views the change can alter.
    Move change(maze::Layout& l) {
        const int kind = pick(20);
        const int ring = pick(4);
        maze::RingLayout& r = l[static_cast<size_t>(ring)];
        if (kind < 6) {
            // Draws until it finds a door that some level shows, so every ring must show a door in
            // at least one level.
            int d = pick(4);
            while (!doorUsed(ring, d)) d = pick(4);
            r.doorDegrees[static_cast<size_t>(d)] = newAngle(r.doorDegrees[static_cast<size_t>(d)]);
            return {levelsShowing(ring, d, -1)};
        }
        if (kind < 16) {
            std::vector<int> used;
            for (int b = 0; b < 8; ++b)
                if (barrierUsed(ring, b)) used.push_back(b);
            // With no levels named the candidate equals the current layout, and the step changes
            // nothing.
            if (used.empty()) return {};
            const int b = used[static_cast<size_t>(pick(static_cast<int>(used.size())))];
            // Only rings in the middle slots have a choice of reach; fitReaches sets it for the
            // outermost and innermost.
            if (kind < 14)
                r.barrierDegrees[static_cast<size_t>(b)] = newAngle(r.barrierDegrees[static_cast<size_t>(b)]);
            else if (r.slot == 1 || r.slot == 2)
                r.barrierReach[static_cast<size_t>(b)] = r.barrierReach[static_cast<size_t>(b)] == maze::Reach::Inward
                                                             ? maze::Reach::Outward
                                                             : maze::Reach::Inward;
            return {levelsShowing(ring, -1, b)};
        }
        if (kind < 19) {
            // Changes the gap by -4 to 4 whole degrees. The lower limit of 1 only keeps it
            // positive; layoutFaults reports a gap too narrow for the ring's speed.
            r.gapDegrees = std::clamp(r.gapDegrees + static_cast<float>(pick(9) - 4), 1.0f, maze::kMaxGapDegrees);
            return {allLevels()};
        }
        // Adding 1 to 3 modulo 4 cannot pick the same ring: ring 3 with pick 1 gives 5 % 4 = 1.
        const int other = (ring + 1 + pick(3)) % 4;
        // Swapping keeps the slots distinct. The reaches must be fitted afterwards, since either
        // ring may have come to an edge slot.
        std::swap(r.slot, l[static_cast<size_t>(other)].slot);
        fitReaches(r);
        fitReaches(l[static_cast<size_t>(other)]);
        return {allLevels()};
    }

    maze::Layout layout_, best_;
    std::mt19937 rng_;
    int tolerance_;
    std::array<LevelResult, kLevelCount> results_{};
    LayoutScore score_, bestScore_;
};

}  // namespace

// Lists the broken rules in words; an empty list means that none was found. The search uses only
// their number, as a penalty.
std::vector<std::string> layoutFaults(const maze::Layout& layout, int tolerance) {
    std::vector<std::string> faults;
    auto fault = [&](int ring, const std::string& what) {
        faults.push_back(std::string(1, char('A' + ring)) + ": " + what);
    };
    std::array<bool, maze::kSlots> taken{};
    for (int i = 0; i < 4; ++i) {
        const maze::RingLayout& r = layout[static_cast<size_t>(i)];
        // The range is tested first, because the slot is then used as an index into taken.
        if (r.slot < 0 || r.slot >= maze::kSlots || taken[static_cast<size_t>(r.slot)]) {
            fault(i, "its slot is not its own");
            continue;
        }
        taken[static_cast<size_t>(r.slot)] = true;
        if (r.gapDegrees > maze::kMaxGapDegrees) fault(i, "its gap is wider than 45 degrees");
        if (r.gapDegrees < narrowestGap(i, tolerance)) fault(i, "its gap is too narrow for its fastest speed");
        for (int b = 0; b < 8; ++b) {
            const int track = maze::sweptTrack(r.slot, r.barrierReach[static_cast<size_t>(b)]);
            if (barrierUsed(i, b) && (track < 1 || track > 3))
                fault(i, "barrier " + std::to_string(b) + " reaches no track");
        }
    }
    // The checks per level run only once every ring has passed on its own, so a layout with ring
    // faults reports those alone.
    if (!faults.empty()) return faults;
    for (int n = 0; n < kLevelCount; ++n) {
        for (int i = 0; i < 4; ++i) {
            const clMaze::stCircle& row = clMaze::cLEVELS[static_cast<size_t>(n)][static_cast<size_t>(i)];
            const maze::RingLayout& r = layout[static_cast<size_t>(i)];
            const int door = shownDoor(row);
            for (int b = 0; b < 8; ++b) {
                if (!row.pBarriers[static_cast<size_t>(b)]) continue;
                const float at = r.barrierDegrees[static_cast<size_t>(b)];
                // Without a shown door the distance is 360, more than any limit below.
                const float fromDoor = door >= 0 ? separation(at, r.doorDegrees[static_cast<size_t>(door)]) : 360.0f;
                // Half the gap lies on either side of the door's angle: with a gap of 40 degrees
                // the barrier must stay 20 + 8 = 28 away.
                if (fromDoor < 0.5f * r.gapDegrees + kDoorClearance)
                    fault(i, "level " + std::to_string(n + 1) + ": barrier " + std::to_string(b) + " stands in the door");
                // Starting at b + 1 reports each pair once.
                for (int c = b + 1; c < 8; ++c)
                    if (row.pBarriers[static_cast<size_t>(c)] && separation(at, r.barrierDegrees[static_cast<size_t>(c)]) < kBarrierSpacing)
                        fault(i, "level " + std::to_string(n + 1) + ": barriers " + std::to_string(b) + " and " +
                                     std::to_string(c) + " overlap");
            }
        }
    }
    return faults;
}

// Scores on the model without the penalty for faults, which the caller adds if it needs one.
LayoutScore scoreLayout(const maze::Layout& layout, int tolerance) {
    std::array<LevelResult, kLevelCount> results;
    for (int n = 0; n < kLevelCount; ++n) results[static_cast<size_t>(n)] = judgeLevel(n, layout, tolerance);
    return scoreOf(results);
}

// Returns one layout per thread, the cheapest first, so the list is empty for 0 threads.
std::vector<maze::Layout> searchLayouts(const maze::Layout& start, const SearchOptions& options,
                                       const std::function<void(const LayoutScore&)>& progress) {
    std::mutex lock;
    LayoutScore bestScore = scoreLayout(start, options.tolerance);
    // The same penalty as in Chain::judged, so that the start and the chains' results can be
    // compared.
    bestScore.cost += 5000.0 * static_cast<double>(layoutFaults(start, options.tolerance).size());
    // Sized before the threads start: each thread writes only its own element and needs no lock
    // for it.
    std::vector<std::pair<double, maze::Layout>> found(static_cast<size_t>(options.threads));
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t) {
        threads.emplace_back([&, t] {
            // The factor keeps the threads of neighbouring seeds apart: seed 1 starts at 7919 and
            // seed 2 at 15838.
            Chain chain(start, options.seed * 7919u + static_cast<unsigned>(t), options.tolerance);
            chain.run(options.iterations, [&](const maze::Layout&, const LayoutScore& s) {
                // A chain reports its own best, which another chain may already have beaten, so it
                // is compared again under the lock. progress is called with the lock held, so its
                // calls do not overlap, and a slow one holds up other chains that have something
                // to report.
                std::lock_guard<std::mutex> hold(lock);
                if (s.cost >= bestScore.cost) return;
                bestScore = s;
                progress(s);
            });
            found[static_cast<size_t>(t)] = {chain.bestScore().cost, chain.best()};
        });
    }
    for (auto& t : threads) t.join();
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<maze::Layout> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// Judges with no margin, since these views come from the engine itself. The levels run one after
// another, as each LevelRun resets the game state they share.
LayoutScore scoreOnEngine(const maze::Layout& layout) {
    RunOptions options;
    options.frameTime = kFrameTime;
    std::array<LevelResult, kLevelCount> results;
    engine::Log::setQuiet(true);
    for (int n = 0; n < kLevelCount; ++n)
        results[static_cast<size_t>(n)] = judgeViews(engineViews(n, options, timeoutFrame(kFrameTime) + 8, &layout), 0);
    engine::Log::setQuiet(false);
    LayoutScore s = scoreOf(results);
    s.cost += 5000.0 * static_cast<double>(layoutFaults(layout, kRequiredTolerance + 1).size());
    return s;
}

// The text says that the figures come from the play engine, so the score passed in should be one
// from scoreOnEngine.
std::string layoutHeader(const maze::Layout& layout, const LayoutScore& score) {
    std::ostringstream out;
    // Writes whole degrees as float literals: 22.4 comes out as 22.0f.
    auto degrees = [&](float v) { out << static_cast<int>(std::lround(v)) << ".0f"; };
    out << "#pragma once\n\n"
        << "// Made by gyrolane-maze-search (tools/levels); run it again rather than editing by hand.\n"
        << "// On the play engine a person's plan wins " << score.fairLevels << " of 16 levels; rank correlation of\n"
        << "// level number and seconds left ";
    char rho[16];
    std::snprintf(rho, sizeof rho, "%.2f", score.correlation);
    out << rho << "; the person waits out a barrier in " << score.waiting << " levels.\n"
        << "#include \"content/gameplay/MazeGeometry.h\"\n\n"
        << "namespace content::maze {\n\n"
        << "// Rings A to D: slot, gap, the four doors, the eight barriers and the way each reaches.\n"
        << "inline constexpr Layout kLayout{{\n";
    for (const maze::RingLayout& r : layout) {
        out << "    {" << r.slot << ", ";
        degrees(r.gapDegrees);
        out << ",\n     {";
        for (size_t d = 0; d < r.doorDegrees.size(); ++d) {
            if (d) out << ", ";
            degrees(r.doorDegrees[d]);
        }
        out << "},\n     {";
        for (size_t b = 0; b < r.barrierDegrees.size(); ++b) {
            if (b) out << ", ";
            degrees(r.barrierDegrees[b]);
        }
        out << "},\n     {";
        for (size_t b = 0; b < r.barrierReach.size(); ++b) {
            // Breaks the line after four reaches, so the eight fill two rows.
            if (b) out << (b % 4 == 0 ? ",\n      " : ", ");
            out << (r.barrierReach[b] == maze::Reach::Inward ? "Reach::Inward" : "Reach::Outward");
        }
        out << "}},\n";
    }
    out << "}};\n\n}  // namespace content::maze\n";
    return out.str();
}

}  // namespace levels
