#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Where a WAV file keeps its sound and how: read from its chunks, each size held to what the
// file holds, without reading the sound itself.
struct WavLayout {
    enum class Samples { Unsigned8, Signed16, Signed32, Float32, Other };
    Samples samples = Samples::Other;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;      // bytes per frame
    int64_t dataOffset = 0;  // where the first frame is
    int64_t frames = 0;

    // False, with what is wrong in `error`, when the file holds no WAV sound this can describe.
    static bool read(const std::string& path, WavLayout& layout, std::string& error);
    // Samples a stream can read as they are (plain PCM of 8, 16 or 32 bits, or 32-bit floats).
    bool streamable() const { return samples != Samples::Other; }
};

}  // namespace engine
