/*
 * Tracks the end of one particle system against the game clock. Init sets the first estimate,
 * Process compares it with the current time, and either KillLoop stops a looping system and sets a
 * new deadline. Once isDead is set, Process returns false until Init is called again.
 */
#include "src/gameplay/clParticleData.h"

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"

// An absolute clock time, not a length: at clock 10, with duration 2, lifetime 1 and delay 0.5, it
// is 13.5. The caller must have checked particleSystem.
float clParticleData::naturalEnd() const {
    const engine::ParticleSystem* ps = particleSystem.get();
    return engine::Time::gameClock() + ps->duration + ps->startLifetime + ps->startDelay;
}

void clParticleData::Init() {
    taggedForDestruction = false;
    forceTimeToLive = false;
    isDead = false;
    if (!particleSystem) {
        isDead = true;
        engine::log("Warning: No Particle System Attached! System Disabled.");
        return;
    }
    estimatedAutoDestructLifeTime = naturalEnd();
}

bool clParticleData::Process() {
    if (isDead) return false;
    engine::ParticleSystem* ps = particleSystem.get();
    if (!ps) {
        isDead = true;
        return false;
    }
    const float now = engine::Time::gameClock();
    bool ends = false;
    // A forced deadline takes precedence over the natural one. With neither flag set, the entry
    // lives as long as its particle system exists.
    if (forceTimeToLive)
        ends = now >= deathTagTimeStamp + lifeTime;
    else if (autoDestruct)
        ends = estimatedAutoDestructLifeTime < now;
    if (!ends) return true;
    isDead = true;
    ps->emissionEnabled = false;
    return false;
}

void clParticleData::stopLooping() {
    engine::ParticleSystem* ps = particleSystem.get();
    ps->looping = false;
    ps->emissionRate = 0.0f;
}

void clParticleData::KillLoop() {
    if (taggedForDestruction || !particleSystem) return;
    taggedForDestruction = true;
    stopLooping();
    // Counted afresh from now: for a system that has looped for a while, the estimate made in Init
    // may be long past and would end it at the next Process.
    estimatedAutoDestructLifeTime = naturalEnd();
    autoDestruct = true;
}

void clParticleData::KillLoop(float timeToLive) {
    if (taggedForDestruction || !particleSystem) return;
    taggedForDestruction = true;
    lifeTime = timeToLive;
    deathTagTimeStamp = engine::Time::gameClock();
    forceTimeToLive = true;
    stopLooping();
    autoDestruct = true;
}
