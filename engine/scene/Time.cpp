/*
 * Advances the clocks once a frame and serves them through static calls that read the current
 * runtime, or a shared idle state when there is none.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace engine {

void TimeState::advance(float realElapsed) {
    // After a long stall the game moves on by at most kMaxRealFrameTime, while realClock takes the
    // full time.
    realFrameTime = std::clamp(realElapsed, 0.0f, kMaxRealFrameTime);
    frameTime = realFrameTime * timeScale;
    gameClock += frameTime;
    realClock += realElapsed;
    ++frameCount;
}

namespace {
TimeState& state() {
    static TimeState idle;  // read when no runtime is running
    Runtime* r = Runtime::currentOrNull();
    return r ? r->time() : idle;
}
}  // namespace

float Time::frameTime() { return state().frameTime; }
float Time::realFrameTime() { return state().realFrameTime; }
float Time::gameClock() { return static_cast<float>(state().gameClock); }
double Time::realTimeSinceStart() { return state().realClock; }
float Time::timeScale() { return state().timeScale; }
// Negative scales become 0, which stops gameClock and with it delayed tasks and timed destroys.
void Time::setTimeScale(float scale) { state().timeScale = std::max(0.0f, scale); }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::setTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }
uint64_t Time::frameCount() { return state().frameCount; }

void Time::requestMemoryReclaim() {
    if (Runtime* r = Runtime::currentOrNull()) r->reclaimMemory();
}

}  // namespace engine
