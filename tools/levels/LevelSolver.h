#pragma once

#include <string>
#include <vector>

// Finds, for one level, the frames at which to tap so as to win with the most time left, on the
// real play engine at a fixed frame time, then replays that plan in a fresh run to confirm it.
namespace levels {

struct Plan {
    int level = 0;
    bool won = false;
    float secondsLeft = 0.0f;
    int score = 0;
    int deaths = 0;
    std::vector<int> tapFrames;  // program frames from the run's first frame, 0 first
    int endFrame = 0;            // the program frame in which the level ends
    // What the replay in a fresh run gave.
    bool replayWon = false;
    float replaySecondsLeft = 0.0f;
    bool confirmed() const { return won == replayWon && secondsLeft == replaySecondsLeft; }
};

struct SolverOptions {
    float frameTime = 0.0166667f;  // the --dt of the scripted runs
    int width = 576;               // the screen of the scripted runs
    int height = 768;
};

Plan solve(int level, const SolverOptions& options);

// The plan as a script for `gyrolane --headless --play-level N --dt 0.0166667 --script -`.
std::string planScript(const Plan& plan, const SolverOptions& options);

}  // namespace levels
