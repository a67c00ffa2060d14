#pragma once

#include "content/gameplay/MazeGeometry.h"
#include "engine/scene/Runtime.h"

class clEngine;
class clLevelRunner;

namespace levels {

struct RunOptions {
    float frameTime = 0.0166667f;  // the --dt of the scripted runs
    int width = 576;               // the screen of the scripted runs
    int height = 768;
    bool draw = false;             // draw each frame into an offscreen picture
};

// One level played headless on the real play engine, as `gyrolane --play-level N` plays it,
// with the game's maze or with a layout of the caller's.
class LevelRun {
public:
    LevelRun(int level, const RunOptions& options, const content::maze::Layout* layout = nullptr);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    void frame();
    // Runs until the play engine has started the level (the frame in which it did is the
    // level's frame 0); false when it never does.
    bool runToStart();
    clEngine* playEngine() const;
    clLevelRunner& runner() const { return *runner_; }
    engine::Runtime& runtime() { return runtime_; }
    int frames() const { return frames_; }

    static constexpr int kMaxFrames = 6000;

private:
    RunOptions options_;
    engine::Runtime runtime_;
    clLevelRunner* runner_ = nullptr;
    int frames_ = 0;
};

}  // namespace levels
