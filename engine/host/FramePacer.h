#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The real time of each frame: measured on the clock, or fixed (--dt) for reproducible runs.
// A real-time run (a window, or sound recorded to disk) also waits out what is left of each
// frame at the runtime's target frame rate; other runs go as fast as they can.
class FramePacer {
public:
    FramePacer(std::optional<float> fixedFrameTime, bool realTime);

    // The real time since the last frame began, taken just before the frame is stepped; the
    // first frame counts one frame at the target rate.
    float frameTime(int targetFrameRate);
    // After the frame: waits until the next one is due.
    void waitForNextFrame(int targetFrameRate) const;

private:
    std::optional<float> fixed_;
    bool realTime_;
    uint64_t ticksPerSecond_;
    uint64_t frameStart_;
    bool first_ = true;
};

}  // namespace engine
