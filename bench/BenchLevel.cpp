#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "content/Content.h"
#include "content/PlayLevel.h"
#include "engine/host/Stages.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clGameDefs.h"
#include "src/gameplay/clAutoDestructParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Saves of the level harness's managers go to a folder of their own, not the user's.
void useScratchDataDirectory() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gyrolane-bench";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    files::setDataDirectory(dir.string() + "/");
}

// The piece's hop trail, made to go on for ever: there are always particles to draw.
void addEndlessTrail(Runtime& rt) {
    SceneObject* trail =
        rt.scene().instantiate(std::string(clGameDefs::cPREFAB_PARTICLE_PATH) + clGameDefs::cPARTICLE_GHOST);
    if (!trail) return;
    trail->transform().setPosition({0.0f, -3.0f, -1.0f});
    if (auto* destruct = trail->getComponent<clAutoDestructParticleSystem>()) {
        destruct->autoDestruct = false;
        for (clParticleData& entry : destruct->particles) entry.autoDestruct = false;
    }
    if (auto* ps = trail->getComponent<ParticleSystem>()) {
        ps->looping = true;
        ps->emissionRate = 22.0f;
    }
}

// A real frame of the first level at 576 x 768 in SDL's software renderer, as a headless run
// draws it: the rings turning, the piece, the HUD with its time changing every frame, particles.
void BM_LevelFrame(benchmark::State& state) {
    Log::setQuiet(true);
    useScratchDataDirectory();
    Runtime rt;
    if (!installStages(rt, {.draw = true, .width = 576, .height = 768})) {
        state.SkipWithError("no picture to draw into");
        return;
    }
    content::registerAll(rt);
    content::buildPlayLevelScene(rt, 0);
    for (int i = 0; i < 70; ++i) rt.step(kFrame);  // the fade-in is over, the rings turn
    addEndlessTrail(rt);
    for (int i = 0; i < 60; ++i) rt.step(kFrame);  // steady: the trail at its balance
    measureAllocations(state, "allocs_per_frame", [&rt] { rt.step(kFrame); });
    Log::setQuiet(false);
}
// A level lasts 30 seconds: 1200 frames (20 s) stay inside it, with no end and no restart.
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
