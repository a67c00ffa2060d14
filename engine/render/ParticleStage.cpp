/*
 * Advances the registered particle systems by the frame's time, skipping those on inactive
 * objects. The constructor gathers systems already in the scene; ParticleSystem adds and removes
 * itself as it is attached and detached.
 */
#include "engine/render/ParticleStage.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneWalk.h"

namespace engine {

ParticleStage::ParticleStage(Runtime& runtime) : runtime_(runtime) {
    forEachComponent<ParticleSystem>(runtime_.scene(), [this](ParticleSystem& p) { add(p); });
}

void ParticleStage::add(ParticleSystem& system) {
    // A system listed twice would be simulated twice a frame.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
        systems_.push_back(&system);
}

void ParticleStage::remove(ParticleSystem& system) { std::erase(systems_, &system); }

void ParticleStage::afterFrameSteps() {
    const float dt = runtime_.time().frameTime;
    for (ParticleSystem* p : systems_)
        if (p->sceneObject().activeInHierarchy()) p->simulate(dt);
}

}  // namespace engine
