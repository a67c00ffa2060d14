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

    void play();
    void stop();  // stops emitting; live particles run out
    bool isPlaying() const;  // emitting, or waiting out the start delay
    bool isAlive() const;    // playing, or particles still live
    int particleCount() const;

    // Advances by `dt` seconds of game time.
    void simulate(float dt);
    ~ParticleSystem() override;
};

}  // namespace engine
