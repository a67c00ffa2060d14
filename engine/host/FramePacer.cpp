/*
 * Times frames on SDL's performance counter and sleeps off what is left of each one. frameTime
 * stamps the start of the frame and waitForNextFrame measures from that stamp, so the wait belongs
 * after frameTime in the same frame.
 */
#include "engine/host/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FramePacer::FramePacer(std::optional<float> fixedFrameTime, bool realTime)
    : fixed_(fixedFrameTime),
      realTime_(realTime),
      ticksPerSecond_(SDL_GetPerformanceFrequency()),
      frameStart_(SDL_GetPerformanceCounter()) {}

float FramePacer::frameTime(int targetFrameRate) {
    const uint64_t now = SDL_GetPerformanceCounter();
    const float measured = first_ ? 1.0f / static_cast<float>(std::max(targetFrameRate, 1))
                                  : static_cast<float>(now - frameStart_) / static_cast<float>(ticksPerSecond_);
    first_ = false;
    // The stamp moves even when a fixed time is returned, because the wait needs it.
    frameStart_ = now;
    return fixed_.value_or(measured);
}

void FramePacer::waitForNextFrame(int targetFrameRate) const {
    if (!realTime_ || targetFrameRate <= 0) return;
    const uint64_t due = frameStart_ + ticksPerSecond_ / static_cast<uint64_t>(targetFrameRate);
    const uint64_t now = SDL_GetPerformanceCounter();
    // Whole milliseconds, rounded down: 16.6 ms left asks for 16.
    if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / ticksPerSecond_));
}

}  // namespace engine
