/*
 * Steps particle systems through a runtime in small fixed steps and checks how many particles
 * live, how they age and when a system counts as playing or alive. The fixture installs the stages
 * first, since stepping the runtime moves a system only through them; the last test leaves them
 * out and calls simulate itself. The expected counts follow from the numbers make sets: ten
 * particles a second, each living half a second, for one second.
 */
#include <gtest/gtest.h>

#include "engine/host/Stages.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
protected:
    void SetUp() override { installStages(rt, {}); }
    ParticleSystem& make() {
        auto& p = rt.scene().create("fx").addComponent<ParticleSystem>();
        p.duration = 1.0f;
        p.startLifetime = 0.5f;
        p.emissionRate = 10.0f;
        return p;
    }
    // The small margin keeps rounding from adding a step: 0.4 s at 0.05 s is eight steps, even if
    // the summed floats fall a hair short of 0.4.
    void run(float seconds, float dt = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.step(dt);
    }
    Runtime rt;
};

TEST_F(Particles, EmitAtTheirRateAndDieAtTheEndOfTheirLifetime) {
    ParticleSystem& p = make();
    EXPECT_TRUE(p.isPlaying());  // playOnCreate: playing before its first frame
    run(0.4f);
    EXPECT_EQ(p.particleCount(), 4);
    run(0.4f);  // 0.8 s: those born in the first 0.3 s are gone
    EXPECT_EQ(p.particleCount(), 5);
    EXPECT_TRUE(p.isPlaying());
    run(0.3f);  // past the duration: no more emission, not looping
    EXPECT_FALSE(p.isPlaying());
    // Particles born just before 1.0 s live until about 1.5 s, so at 1.1 s the system has stopped
    // playing but is still alive. The next run ends at 1.6 s, after the last has died.
    EXPECT_TRUE(p.isAlive());
    run(0.5f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isAlive());
    for (const auto& particle : p.particles()) EXPECT_LT(particle.age, particle.lifetime);
}

TEST_F(Particles, StandStillAtTimeScaleZero) {
    ParticleSystem& p = make();
    p.startSpeedMin = p.startSpeedMax = 2.0f;
    run(0.3f);
    // Plain auto makes a copy, so the steps that follow cannot change what is compared.
    const auto before = p.particles();
    ASSERT_FALSE(before.empty());
    Time::setTimeScale(0.0f);
    run(2.0f);
    ASSERT_EQ(p.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(p.particles()[i].age, before[i].age);
        EXPECT_EQ(p.particles()[i].position, before[i].position);
    }
    EXPECT_TRUE(p.isPlaying());
    // The scale is set through Time, not through the system or the runtime here, so it is put back
    // before going on.
    Time::setTimeScale(1.0f);
    run(0.1f);
    EXPECT_GT(p.particles()[0].age, before[0].age);
}

TEST_F(Particles, StartDelayBurstsAndLooping) {
    ParticleSystem& p = make();
    p.emissionRate = 0.0f;
    p.startDelay = 0.5f;
    p.looping = true;
    p.startLifetime = 0.2f;
    p.bursts = {{0.0f, 5}, {0.5f, 3}};
    run(0.45f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isPlaying());
    run(0.1f);  // 0.55 s: the burst at the start fired
    EXPECT_EQ(p.particleCount(), 5);
    run(0.5f);  // 1.05 s: the first five died, the burst at 0.5 s into the cycle fired
    EXPECT_EQ(p.particleCount(), 3);
    // The delay is not repeated: the first cycle runs from 0.5 s to 1.5 s and the second follows
    // at once. The three from 1.0 s died at 1.2 s, leaving five.
    run(0.5f);  // 1.55 s: the second cycle began with its own first burst
    EXPECT_EQ(p.particleCount(), 5);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    run(0.3f);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(Particles, EmissionOffEmitsNothingAndPlayRestarts) {
    ParticleSystem& p = make();
    p.emissionEnabled = false;
    p.bursts = {{0.0f, 4}};
    run(0.5f);
    EXPECT_EQ(p.particleCount(), 0);
    p.emissionEnabled = true;
    // Half a second has passed, so the burst at time 0 can fire only if play goes back to the
    // start.
    p.play();
    run(0.05f);
    EXPECT_EQ(p.particleCount(), 4);
}

TEST_F(Particles, SameSeedSameParticles) {
    ParticleSystem& a = make();
    ParticleSystem& b = make();
    a.spreadDegrees = b.spreadDegrees = 90.0f;
    a.startSpeedMin = b.startSpeedMin = 1.0f;
    a.startSpeedMax = b.startSpeedMax = 3.0f;
    a.gravity = b.gravity = {0.0f, -9.8f};
    run(0.3f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[size_t(i)].position, b.particles()[size_t(i)].position);
}

TEST_F(Particles, ColourAndSizeFollowTheParticlesAge) {
    ParticleSystem& p = make();
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
    p.startSizeMin = p.startSizeMax = 0.2f;
    p.endSizeFactor = 3.0f;
    ParticleSystem::Particle half;
    half.lifetime = 1.0f;
    half.age = 0.5f;
    half.size = 0.2f;
    // Half way through its life the colour is midway between the two, alpha included, and the size
    // factor is midway between 1 and 3: 0.2 * 2 = 0.4.
    EXPECT_EQ(p.colorOf(half), (Color{0.5f, 0.0f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(p.sizeOf(half), 0.4f);
}

TEST(ParticlesWithoutStages, SimulateByHand) {
    Runtime rt;
    auto& p = rt.scene().create("fx").addComponent<ParticleSystem>();
    p.bursts = {{0.0f, 2}};
    p.emissionRate = 0.0f;
    rt.step(0.1f);  // no stage: nothing runs the system
    EXPECT_EQ(p.particleCount(), 0);
    p.simulate(0.1f);
    EXPECT_EQ(p.particleCount(), 2);
}

}  // namespace
