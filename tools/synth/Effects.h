#pragma once

#include <string>
#include <vector>

namespace synth {

struct Clip {
    std::string fileName;  // its place in file-name order is the game's sound index
    int channels = 1;
    std::vector<float> samples;  // interleaved
};

// The seven effects, in the order of the game's sound indices (tap, death, goal, start, hop,
// points, time-out). Mono.
std::vector<Clip> renderEffects();

}  // namespace synth
