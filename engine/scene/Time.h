#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks, as the behaviours read them. Frame time is the real elapsed time (clamped
// to a third of a second) times the time scale; the game clock is the sum of frame times.
class Time {
public:
    static float frameTime();
    static float realFrameTime();
    static float gameClock();
    static double realTimeSinceStart();
    static float timeScale();
    // 0 freezes the frame time and the game clock.
    static void setTimeScale(float scale);
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    static uint64_t frameCount();
    // Asks the runtime to hand freed memory back where it can (caches of textures, text).
    static void requestMemoryReclaim();
};

// What Time reads; owned by the runtime.
struct TimeState {
    float frameTime = 0.0f;
    float realFrameTime = 0.0f;
    double gameClock = 0.0;
    double realClock = 0.0;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
    uint64_t frameCount = 0;
    uint64_t memoryReclaimRequests = 0;

    static constexpr float kMaxRealFrameTime = 1.0f / 3.0f;
    void advance(float realElapsed);
};

}  // namespace engine
