#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Particles emitted from the object's position, simulated on game time (they stand still at
// time scale 0) and drawn as soft round dots by the cameras, like any renderer.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0.0f;  // seconds after the start (after startDelay)
        int count = 0;
    };

    float duration = 1.0f;
    float startLifetime = 1.0f;
    float startDelay = 0.0f;
    bool looping = false;
    bool playOnCreate = true;
    float emissionRate = 10.0f;  // particles per second
    bool emissionEnabled = true;
    std::vector<Burst> bursts;
    float startSpeedMin = 1.0f, startSpeedMax = 1.0f;
    float startSizeMin = 0.1f, startSizeMax = 0.1f;  // world units
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour over life: startColor to endColor
    float endSizeFactor = 1.0f;              // size over life: 1 to this factor
    Vec2 gravity{0.0f, 0.0f};                // world units per second squared
    float directionDegrees = 90.0f;          // centre of the emission cone
    float spreadDegrees = 360.0f;            // full width of the emission cone
    int maxParticles = 256;
    // Particles come out the same way on every play of a system with the same seed.
    uint32_t randomSeed = 0x2545F491u;

    void play();
    void stop();  // stops emitting; live particles run out
    bool isPlaying() const;  // emitting, or waiting out the start delay
    bool isAlive() const;    // playing, or particles still live
    int particleCount() const;

    // Advances by `dt` seconds of game time.
    void simulate(float dt);
    ~ParticleSystem() override;

    // A live particle, in world units; for drawing and tests.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age, before the renderer's colour.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

protected:
    void onAttached() override;
    void onDetached() override;

private:
    enum class State { NotStarted, Playing, Stopped };
    void start();
    void emitSegment(float from, float to, float lag);
    void spawn(float age);
    float random01();

    State state_ = State::NotStarted;
    float elapsed_ = 0.0f;       // since play(), start delay included
    float emitCarry_ = 0.0f;     // fraction of a particle owed by the emission rate
    int cycle_ = 0;              // loops done
    uint32_t rng_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
