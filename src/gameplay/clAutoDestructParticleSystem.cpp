/*
 * Runs the particle entries of an effect each frame and removes the whole effect object when none
 * of them reports being alive.
 */
#include "src/gameplay/clAutoDestructParticleSystem.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void clAutoDestructParticleSystem::onCreate() {
    for (clParticleData& entry : particles) {
        entry.Init();
        if (overrideLayer)
            if (engine::ParticleSystem* ps = entry.particleSystem.get()) ps->setSortingLayerName(sortingLayerName);
    }
}

void clAutoDestructParticleSystem::afterFrameSteps() {
    bool anyAlive = false;
    // Process() stands left of the || on purpose: with the operands swapped, the first living
    // entry would short-circuit the rest and they would not be processed that frame.
    for (clParticleData& entry : particles) anyAlive = entry.Process() || anyAlive;
    // An empty list counts as finished, so such an effect goes at its first call here.
    if (autoDestruct && !anyAlive) sceneObject().scene().destroy(sceneObject());
}

void clAutoDestructParticleSystem::KillLoop() {
    for (clParticleData& entry : particles) entry.KillLoop();
}

void clAutoDestructParticleSystem::KillLoop(float timeToLive) {
    for (clParticleData& entry : particles) entry.KillLoop(timeToLive);
}
