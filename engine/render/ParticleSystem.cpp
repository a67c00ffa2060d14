/*
 * Moves, ages and emits particles, driven by simulate, which ParticleStage calls after the frame
 * steps. Live particles advance first; then the elapsed time is cut at cycle ends and emitSegment
 * spawns what falls due in each piece. New particles are given the age they have already reached,
 * so long frames do not bunch them at the emitter.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleStage.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::onAttached() {
    Renderer::onAttached();
    if (auto* stage = runtime().stage<ParticleStage>()) stage->add(*this);
}

// The stage holds a plain pointer to this system, so it has to be taken out of the list on
// detaching.
void ParticleSystem::onDetached() {
    if (auto* stage = runtime().stage<ParticleStage>()) stage->remove(*this);
    Renderer::onDetached();
}

void ParticleSystem::play() { start(); }

void ParticleSystem::stop() { state_ = State::Stopped; }

bool ParticleSystem::isPlaying() const {
    return state_ == State::Playing || (state_ == State::NotStarted && playOnCreate);
}

bool ParticleSystem::isAlive() const { return isPlaying() || !particles_.empty(); }

int ParticleSystem::particleCount() const { return static_cast<int>(particles_.size()); }

// Rewinds the clock and the random sequence but keeps particles still in flight.
void ParticleSystem::start() {
    state_ = State::Playing;
    elapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    cycle_ = 0;
    // Xorshift never leaves zero, so a seed of 0 is replaced by 1.
    rng_ = randomSeed ? randomSeed : 1u;
    if (maxParticles > 0 && particles_.capacity() < static_cast<size_t>(maxParticles))
        particles_.reserve(static_cast<size_t>(maxParticles));
}

float ParticleSystem::random01() {
    // xorshift32: small, fast and the same everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::simulate(float dt) {
    if (state_ == State::NotStarted && playOnCreate) start();
    if (dt <= 0.0f) return;

    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Expired particles go before emission, freeing room under maxParticles for new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (state_ != State::Playing) return;
    const float before = elapsed_ - startDelay;
    elapsed_ += dt;
    const float now = elapsed_ - startDelay;
    if (now <= 0.0f) return;

    const float cycleLength = std::max(duration, 1e-3f);
    // Drops time spent in the start delay: with a delay of 0.5, elapsed 0.4 and dt 0.2, before is
    // -0.1 and now 0.1, so emission covers 0 to 0.1.
    float t = std::max(before, 0.0f);
    while (t < now) {
        const float cycleStart = static_cast<float>(cycle_) * cycleLength;
        const float cycleEnd = cycleStart + cycleLength;
        // With a looping cycle of 1 s, going from 0.9 to 1.2 gives 0.9 to 1.0 with a lag of 0.2,
        // then 0 to 0.2 of the next cycle with no lag.
        const float segmentEnd = std::min(now, cycleEnd);
        // What comes out in this segment has been flying until `now`.
        if (emissionEnabled) emitSegment(t - cycleStart, segmentEnd - cycleStart, now - segmentEnd);
        t = segmentEnd;
        if (segmentEnd >= cycleEnd) {
            if (!looping) {
                state_ = State::Stopped;
                break;
            }
            ++cycle_;
        }
    }
}

void ParticleSystem::emitSegment(float from, float to, float lag) {
    const float span = to - from;
    // Bursts at their time within the cycle, each once.
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to)
            for (int i = 0; i < b.count; ++i) spawn(to - b.time + lag);
    if (emissionRate <= 0.0f) return;
    // At rate 10 with a carry of 0.5, a span of 0.07 owes 1.2: one particle comes out 0.05 s into
    // the span and 0.2 is carried on.
    const float owed = emitCarry_ + emissionRate * span;
    const int count = static_cast<int>(std::floor(owed));
    for (int j = 1; j <= count; ++j) {
        const float emittedAt = from + (static_cast<float>(j) - emitCarry_) / emissionRate;
        spawn(std::max(0.0f, to - emittedAt) + lag);
    }
    emitCarry_ = owed - static_cast<float>(count);
}

void ParticleSystem::spawn(float age) {
    // A full system drops the particle before any random number is drawn.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform& tr = transform();
    const float angle = (directionDegrees + tr.rotation() + (random01() - 0.5f) * spreadDegrees) * kDegToRad;
    const float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * random01();
    const float size = startSizeMin + (startSizeMax - startSizeMin) * random01();
    Particle p;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.lifetime = std::max(startLifetime, 1e-4f);
    p.size = size;
    p.age = age;
    // Constant-acceleration motion puts the particle where it would be after flying for `age`
    // seconds.
    p.position = tr.position().xy() + p.velocity * age + gravity * (0.5f * age * age);
    p.velocity = p.velocity + gravity * age;
    if (p.age < p.lifetime) particles_.push_back(p);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return lerp(startColor, endColor, clamp01(p.age / p.lifetime));
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = clamp01(p.age / p.lifetime);
    return p.size * (1.0f + (endSizeFactor - 1.0f) * t);
}

}  // namespace engine
