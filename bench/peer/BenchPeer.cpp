#include <benchmark/benchmark.h>

#include "../AllocCounter.h"
#include "LevelPicture.h"
#include "PeerCanvas.h"

namespace {

// The same level frame as BM_LevelFrame, drawn by the plain SDL program.
void BM_LevelFramePeer(benchmark::State& state) {
    peer::PeerCanvas canvas;
    peer::LevelPicture picture(canvas.renderer, peer::gameFontPath());
    if (!canvas.renderer || !picture.ready()) {
        state.SkipWithError("no picture to draw into, or no font");
        return;
    }
    double seconds = 0.5;
    for (int i = 0; i < 60; ++i, seconds += 1.0 / 60.0) {
        picture.draw(seconds);
        SDL_RenderPresent(canvas.renderer);
    }
    uint64_t allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        picture.draw(seconds);
        SDL_RenderPresent(canvas.renderer);
        allocs += allocationCount() - before;
        ++frames;
        seconds += 1.0 / 60.0;
    }
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
}
// A level lasts 30 seconds: 1200 frames stay well inside it, as in BM_LevelFrame.
BENCHMARK(BM_LevelFramePeer)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
