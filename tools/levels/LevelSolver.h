#pragma once

#include <string>
#include <vector>

#include "LevelRun.h"

// For one level: the plan that wins with the most time left (deaths allowed), and a person's
// plan (no death, every tap good within a tenth of a second either way, taps a fifth of a
// second apart at least), both found on the real play engine at a fixed frame time and then
// replayed in fresh runs to confirm them.
namespace levels {

// What a fresh run made of a plan.
struct Outcome {
    bool won = false;
    float secondsLeft = 0.0f;
    int deaths = 0;
    bool operator==(const Outcome&) const = default;
};

struct Plan {
    bool won = false;
    float secondsLeft = 0.0f;
    int deaths = 0;
    std::vector<int> tapFrames;  // program frames from the run's first frame, 0 first
    int endFrame = 0;            // the program frame in which the level ends
    Outcome replayed;
    int score() const;
    bool confirmed() const { return replayed == Outcome{won, secondsLeft, deaths}; }
};

struct LevelReport {
    int level = 0;
    Plan best;    // the most time left, deaths allowed
    Plan person;  // a person's plan
    int toleranceFrames = -1;    // the largest shift each of the person's taps takes alone
    bool shiftsReplayed = false;  // each tap moved alone 0.10 s either way, in fresh runs: all win, no death
    float barrierWait = 0.0f;     // seconds the person waits for barriers: the plan wins that much sooner without them
    float untouchedDeath = -1.0f; // seconds into the level at which a piece left alone dies; -1: never
};

// What a level must give a person: a plan that wins without a death, whose every tap takes a
// shift of 0.10 s either way, and a piece left alone that lives 1.5 s at least. Across the
// table, the person's seconds left fall with the level number (rank correlation -0.6 or lower)
// and in six levels at least the person waits out a barrier.
inline constexpr int kRequiredTolerance = 6;
inline constexpr float kUntouchedLife = 1.5f;
inline constexpr double kMostCorrelation = -0.6;
inline constexpr int kLevelsThatWait = 6;
// Barriers that cost the person less than this are not waited out; they only shift a tap.
inline constexpr float kBarrierWaitCounts = 0.5f;
bool fairForAPerson(const LevelReport& report);

// With `replayShifts` false the shifted taps are not replayed (shiftsReplayed stays false).
LevelReport solve(int level, const RunOptions& options, const content::maze::Layout* layout = nullptr,
                  bool replayShifts = true);

// Plays the taps (program frames) through a fresh run and reads the result.
Outcome replay(int level, const std::vector<int>& tapFrames, const RunOptions& options,
               const content::maze::Layout* layout = nullptr);

// A plan as a script for `gyrolane --headless --play-level N --dt 0.0166667 --script -`.
std::string planScript(int level, const Plan& plan, const RunOptions& options);

// The rank correlation (Spearman's, ties sharing their mean rank) of two equally long series.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace levels
