#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AllocCounter.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;
constexpr size_t kBufferFrames = 1024;  // what the device asks for at a time: 23 ms of sound

std::shared_ptr<const Pcm> stereoTone(double seconds, double frequency) {
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = 2;
    for (int i = 0; i < int(seconds * kRate); ++i)
        for (int side = 0; side < 2; ++side)
            pcm->samples.push_back(int16_t(std::lround(3000 * std::sin(2 * std::numbers::pi * frequency * i / kRate))));
    return pcm;
}

// The device's thread at the game's busiest: the music and every one of the sound manager's
// eleven effect sources playing.
void BM_MixBuffer(benchmark::State& state) {
    Mixer mixer(kRate, 2);
    const auto music = stereoTone(4.0, 220.0);
    const auto effect = stereoTone(1.0, 880.0);
    mixer.start(music, 0, true, 0.8f);
    for (int i = 0; i < 11; ++i) mixer.start(effect, size_t(i) * 100, true, 0.5f);
    std::vector<int16_t> buffer(kBufferFrames * 2, 0);
    mixer.mix(buffer.data(), kBufferFrames);  // warm up: the sum's buffer grown
    measureAllocations(state, "allocs_per_buffer", [&] {
        std::fill(buffer.begin(), buffer.end(), int16_t(0));  // as SDL_mixer hands it over
        mixer.mix(buffer.data(), kBufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    });
}
BENCHMARK(BM_MixBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
