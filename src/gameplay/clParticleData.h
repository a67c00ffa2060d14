#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

// Watches one particle system of an effect and works out when it has finished.
class clParticleData {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;  // set in the template
    bool autoDestruct = false;                           // set in the template
    float lifeTime = 0.0f;
    float deathTagTimeStamp = 0.0f;
    bool taggedForDestruction = false;
    bool forceTimeToLive = false;
    bool isDead = false;
    float estimatedAutoDestructLifeTime = 0.0f;

    void Init();
    // True while the entry is alive.
    bool Process();
    void KillLoop();
    void KillLoop(float timeToLive);

private:
    float naturalEnd() const;
    void stopLooping();
};
