// An audio file as the sound manager's folder loading meets it, without a sound device: WAV
// through SDL, Ogg Vorbis through our own header reader. The first byte picks the file's kind.
#include <cstdint>

#include "FuzzScratch.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* name = data[0] & 1 ? "clip.ogg" : "clip.wav";
    const std::string path = fuzz::writeScratchFile(name, data + 1, size - 1);
    if (auto clip = engine::AudioClip::load(path)) {
        if (clip->frequency() < 0 || clip->channels() < 0 || clip->samples() < 0) __builtin_trap();
        static_cast<void>(clip->length());
    }
    return 0;
}
