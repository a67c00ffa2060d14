/*
 * Checks how particle effects end, where they are placed and whether they can be seen.
 * clAutoDestructParticleSystem watches a list of clParticleData entries and removes its object
 * when they are done, unless its own autoDestruct is off. The tests hold the object through an
 * engine::Ref, which turns false once the object is gone, and step frames of 1/60 s to just before
 * and just after the expected end. The last test reckons the death sparks' contrast against each
 * level's background.
 */
#include "PlayFixture.h"

#include "content/gameplay/SparkContrast.h"
#include "engine/render/ParticleSystem.h"
#include "src/gameplay/clAutoDestructParticleSystem.h"

namespace {

class Effects : public PlayFixture {};

TEST_F(Effects, TheGameEffectsGoOnceTheirSystemsHaveFinished) {
    for (const char* name : {"Ghost", "Goal", "Collision"}) {
        engine::SceneObject* fx = rt.scene().instantiate(std::string("Particles/PAR_") + name);
        ASSERT_NE(fx, nullptr) << name;
        engine::Ref<engine::SceneObject> ref = fx;
        const auto* ps = fx->getComponentInChildren<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        // A particle born at the very end of the duration still lives its whole lifetime, so the
        // three times add up.
        const float life = ps->duration + ps->startLifetime + ps->startDelay;
        EXPECT_LT(life, 1.5f) << name;  // short
        // For a life of 1 s this steps 58 frames, when the effect must still be there; five more
        // make 63, when it must be gone.
        frames(static_cast<int>(life * 60.0f) - 2);
        EXPECT_TRUE(ref) << name;
        frames(5);
        EXPECT_FALSE(ref) << name;
    }
}

TEST_F(Effects, EmptyEffectGoesInItsFirstFrameAndOneWithoutAutoDestructStays) {
    // With no entries there is nothing to wait for, so one frame is enough to remove it.
    auto& empty = rt.scene().create("empty").addComponent<clAutoDestructParticleSystem>();
    engine::Ref<engine::SceneObject> emptyRef = empty.sceneObject();
    clAutoDestructParticleSystem* keeper = nullptr;
    {
        // Fields are set before creation, as a template sets them.
        rt.templates().add("Test/Keeper", [&](engine::Scene& s) -> engine::SceneObject& {
            engine::SceneObject& o = s.create("k");
            auto& sys = o.addComponent<engine::ParticleSystem>();
            sys.duration = 0.1f;
            sys.startLifetime = 0.1f;
            auto& d = o.addComponent<clAutoDestructParticleSystem>();
            // The component's switch is off while the entry's is on: the entry may die, but the
            // object must stay.
            d.autoDestruct = false;
            clParticleData entry;
            entry.particleSystem = sys;
            entry.autoDestruct = true;
            d.particles.push_back(entry);
            // Hands the component out of the template; the pointer stays good only as long as the
            // object does.
            keeper = &d;
            return o;
        });
    }
    engine::Ref<engine::SceneObject> keeperRef = rt.scene().instantiate("Test/Keeper");
    frame();
    EXPECT_FALSE(emptyRef);
    // The system is over after 0.1 + 0.1 s, about 12 frames, so a second is ample for the entry to
    // be marked dead.
    frames(60);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(keeper->particles[0].isDead);
}

TEST_F(Effects, KillLoopOnlyOnceAndNoEndWhilePaused) {
    rt.templates().add("Test/Loop", [](engine::Scene& s) -> engine::SceneObject& {
        engine::SceneObject& o = s.create("loop");
        auto& sys = o.addComponent<engine::ParticleSystem>();
        sys.looping = true;
        sys.duration = 1.0f;
        sys.startLifetime = 0.5f;
        sys.emissionRate = 20.0f;
        auto& d = o.addComponent<clAutoDestructParticleSystem>();
        clParticleData entry;
        entry.particleSystem = sys;
        entry.autoDestruct = false;  // a looping system never ends by itself
        d.particles.push_back(entry);
        return o;
    });
    engine::SceneObject* fx = rt.scene().instantiate("Test/Loop");
    engine::Ref<engine::SceneObject> ref = fx;
    auto& d = *fx->getComponent<clAutoDestructParticleSystem>();
    // Two seconds, longer than the 1.5 s a system with these times would last without looping.
    frames(120);
    EXPECT_TRUE(ref);
    d.KillLoop(0.25f);
    d.KillLoop();     // ignored: already asked
    // Had this call replaced the first, the effect would outlive the 18 frames counted below.
    d.KillLoop(5.0f); // ignored too
    EXPECT_TRUE(d.particles[0].forceTimeToLive);
    EXPECT_FALSE(fx->getComponent<engine::ParticleSystem>()->looping);
    engine::Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_TRUE(ref);  // the game clock stands still
    engine::Time::setTimeScale(1.0f);
    // The 0.25 s asked for are 15 frames of game time: after 12 the effect is still there, after
    // 18 it is gone. The 60 paused frames must not count.
    frames(12);
    EXPECT_TRUE(ref);
    frames(6);
    EXPECT_FALSE(ref);
}

TEST_F(Effects, AnEntryWithoutASystemIsDeadFromTheStartAndSaysSo) {
    // The capture has to exist before Init writes its warning, and it sees the line even while the
    // log is quiet.
    engine::LogCapture log;
    engine::Log::setQuiet(true);
    clParticleData entry;
    entry.Init();
    engine::Log::setQuiet(false);
    EXPECT_TRUE(entry.isDead);
    EXPECT_FALSE(entry.Process());
    EXPECT_TRUE(log.contains("Warning: No Particle System Attached! System Disabled."));
}

TEST_F(Effects, FiredParticlesLandInThePlayfieldFolderAtThePiece) {
    startLevel(0);
    freezeRingsWithDoorBelow({0});
    // Kept before the tap, since the hop moves the piece on; the ghost has to mark the place it
    // left.
    const engine::Vec3 at = piece().transform().position();
    tap();
    engine::Transform* folder = clGameRefs::pPlayfield.pScript->mGetParentFolder(100);
    engine::SceneObject* ghost = folder->sceneObject().findChild("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_NEAR(ghost->transform().position().y, at.y, 1e-5);
}

// The death sparks must be seen on every level's colour: at their start, and still half-way
// through their life, when they are half see-through over the background.
TEST_F(Effects, DeathSparksStandOutOnEveryLevelsBackground) {
    engine::Camera* camera = clMainCamera::mRegisteredCamera();
    ASSERT_NE(camera, nullptr);
    for (size_t level = 0; level < 16; ++level) {
        const engine::Color background = clMaze::cBACKGROUND_COLOR[level];
        // Set before the effect is made, so that it starts under this level's colour.
        camera->backgroundColor = background;
        engine::SceneObject* fx = rt.scene().instantiate("Particles/PAR_Collision");
        ASSERT_NE(fx, nullptr);
        const auto& sparks = *fx->getComponent<engine::ParticleSystem>();
        // A particle made by hand at half its lifetime, so colorOf can be asked without running
        // the system.
        engine::ParticleSystem::Particle halfWay;
        halfWay.lifetime = sparks.startLifetime;
        halfWay.age = 0.5f * sparks.startLifetime;
        const engine::Color c = sparks.colorOf(halfWay);
        // Ordinary alpha blending over the background: red 1.0 at alpha 0.5 over red 0.2 is seen
        // as 0.6.
        const engine::Color seen{c.r * c.a + background.r * (1 - c.a), c.g * c.a + background.g * (1 - c.a),
                                 c.b * c.a + background.b * (1 - c.a), 1.0f};
        EXPECT_GE(content::SparkContrast::contrast(sparks.startColor, background), 4.0f) << "level " << level + 1;
        // The bound is lower than at the start because the blend has already drawn the sparks
        // towards the background.
        EXPECT_GE(content::SparkContrast::contrast(seen, background), 2.0f) << "level " << level + 1;
        rt.scene().destroy(*fx);
        frame();
    }
}

}  // namespace
