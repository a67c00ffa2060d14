#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound in the mixer's format: interleaved 16-bit samples, `channels` to a frame.
struct Pcm {
    int channels = 0;
    int rate = 0;  // frames a second, when known
    std::vector<int16_t> samples;
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

}  // namespace engine
