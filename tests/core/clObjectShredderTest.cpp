/*
 * Steps a delayed destroyer of scene objects call by call and checks when an object dies, when its
 * collected textures are unloaded and when its entry disappears. Registering an object stores a
 * wait time and, if asked, collects the textures of its descendants into one list shared by all
 * entries. Each Process call then moves an entry at most one state on: wait, destroy, release
 * textures, remove. Rescue calls take textures back out of the shared list and must come after the
 * registration and before the release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "src/core/clObjectShredder.h"

using namespace engine;

namespace {

// Makes a new texture on each call, even for a name used before. One test depends on this to have
// two textures of the same name.
std::shared_ptr<Texture> texture(const std::string& name) {
    return Texture::fromPixels(name, 1, 1, {0xFFFFFFFFu});
}

// Steps its shredder once per frame step, as the menu manager does.
class Owner : public Behaviour {
public:
    clObjectShredder shredder;
    // Runs once per frame step, so in these tests a count of rt.step calls is also a count of
    // Process calls.
    void frameStep() override { shredder.Process(); }
};

class ObjectShredder : public ::testing::Test {
protected:
    Runtime rt;
    // Members are initialised in declaration order: the scene must exist before the owner is
    // created, and the owner before the reference to its shredder is bound. Keep these three in
    // this order.
    Owner& owner = rt.scene().create("owner").addComponent<Owner>();
    clObjectShredder& shredder = owner.shredder;

    // A null parent puts the object at the top of the scene, which the tests use to give a
    // registered root a sprite of its own.
    SceneObject& withSprite(const std::string& name, SceneObject* parent, std::shared_ptr<Texture> tex) {
        SceneObject& o = rt.scene().create(name, parent);
        o.addComponent<SpriteRenderer>().texture = std::move(tex);
        return o;
    }
    int entries() const { return static_cast<int>(shredder.mGetShredList().size()); }
};

TEST_F(ObjectShredder, TimelineAtQuarterSecondSteps) {
    auto tex = texture("OnlyOld");
    SceneObject& screen = rt.scene().create("Old");
    withSprite("picture", &screen, tex);
    // Tells whether the object is still alive after the shredder has destroyed it, when the plain
    // reference may no longer be used.
    Ref<SceneObject> ref = &screen;
    shredder.RegisterForDestruction("Old", screen, 0.5f, true);

    struct Row {
        bool alive;
        bool unloaded;
        int entries;
    };
    // One row per Process call with a wait of 0.5. The call that completes the wait does not
    // destroy yet, and the unloading comes one call after the destruction.
    const std::vector<Row> afterCall{{true, false, 1},    // waited 0.25
                                     {true, false, 1},    // waited 0.5: destroy next
                                     {false, false, 1},   // destroyed
                                     {false, true, 1},    // textures released
                                     {false, true, 0}};   // entry gone
    for (size_t call = 0; call < afterCall.size(); ++call) {
        rt.step(0.25f);
        EXPECT_EQ(static_cast<bool>(ref), afterCall[call].alive) << "call " << call + 1;
        EXPECT_EQ(tex->unloadCount() > 0, afterCall[call].unloaded) << "call " << call + 1;
        EXPECT_EQ(entries(), afterCall[call].entries) << "call " << call + 1;
    }
    EXPECT_TRUE(shredder.mGetTextureShredList().empty());
}

// One call shorter than the timeline with unloading: two calls of waiting, one that destroys, and
// the fourth removes the entry, with no release between.
TEST_F(ObjectShredder, WithoutUnloadTheEntryGoesAfterTheDestruction) {
    auto tex = texture("Kept");
    SceneObject& screen = rt.scene().create("Old");
    withSprite("picture", &screen, tex);
    shredder.RegisterForDestruction("Old", screen, 0.5f, false);
    EXPECT_TRUE(shredder.mGetTextureShredList().empty());
    const std::vector<int> entriesAfterCall{1, 1, 1, 0};
    for (int expected : entriesAfterCall) {
        rt.step(0.25f);
        EXPECT_EQ(entries(), expected);
    }
    EXPECT_EQ(tex->unloadCount(), 0);
}

TEST_F(ObjectShredder, RescuedTexturesOfTheNewScreenStayLoaded) {
    auto onlyOld = texture("OnlyOld");
    auto shared = texture("Shared");
    auto rootOnly = texture("RootOnly");
    SceneObject& old = withSprite("Old", nullptr, rootOnly);
    SceneObject& panel = withSprite("panel", &old, onlyOld);
    withSprite("icon", &panel, shared);
    withSprite("again", &panel, onlyOld);
    rt.scene().create("plain", &old);

    SceneObject& fresh = rt.scene().create("New");
    SceneObject& holder = rt.scene().create("holder", &fresh);
    withSprite("icon", &holder, shared);

    shredder.RegisterForDestruction("Old", old, 0.5f, true);
    // Depth-first in child order, once per showing descendant; the root is not looked at.
    const clObjectShredder::TextureList collected{onlyOld, shared, onlyOld};
    EXPECT_EQ(shredder.mGetTextureShredList(), collected);

    // Runs after the registration has filled the list, and while the old screen still waits. The
    // shared texture leaves the list; both entries of the other one stay.
    shredder.DoRescueTextures(fresh);
    const clObjectShredder::TextureList left{onlyOld, onlyOld};
    EXPECT_EQ(shredder.mGetTextureShredList(), left);

    // Five calls are the full course for a wait of 0.5 with unloading.
    for (int call = 0; call < 5; ++call) rt.step(0.25f);
    EXPECT_GT(onlyOld->unloadCount(), 0);
    EXPECT_EQ(shared->unloadCount(), 0);
    // The root's own texture was never collected, so destroying the root does not unload it.
    EXPECT_EQ(rootOnly->unloadCount(), 0);
}

TEST_F(ObjectShredder, RescueLooksOnlyAtTheNewObjectsDescendants) {
    auto tex = texture("T");
    SceneObject& old = rt.scene().create("Old");
    withSprite("child", &old, tex);
    shredder.RegisterForDestruction("Old", old, 0.5f, true);
    // The new object shows the texture on itself and not on a child, so the rescue does not find
    // it and the texture stays listed.
    SceneObject& freshRootOnly = withSprite("New", nullptr, tex);
    shredder.DoRescueTextures(freshRootOnly);
    EXPECT_EQ(shredder.mGetTextureShredList().size(), 1u);
}

TEST_F(ObjectShredder, AnInstanceDestroyedElsewhereStillRunsItsCourse) {
    auto tex = texture("T");
    SceneObject& old = rt.scene().create("Old");
    withSprite("child", &old, tex);
    shredder.RegisterForDestruction("Old", old, 0.5f, true);
    // The object goes before the first Process call, yet the entry keeps the same five-call
    // course, and its textures, collected at registration, are still unloaded.
    rt.scene().destroy(old);
    const std::vector<int> entriesAfterCall{1, 1, 1, 1, 0};
    for (int expected : entriesAfterCall) {
        rt.step(0.25f);
        EXPECT_EQ(entries(), expected);
    }
    EXPECT_GT(tex->unloadCount(), 0);
}

// The texture list does not record which entry a texture came from, so the first entry to reach
// its release unloads those of the others too, even while their objects still wait.
TEST_F(ObjectShredder, TheFirstReleaseTakesTheTexturesOfEveryEntry) {
    auto first = texture("First");
    auto second = texture("Second");
    SceneObject& a = rt.scene().create("A");
    withSprite("child", &a, first);
    SceneObject& b = rt.scene().create("B");
    withSprite("child", &b, second);
    shredder.RegisterForDestruction("A", a, 0.25f, true);
    shredder.RegisterForDestruction("B", b, 1.0f, true);
    // For A with a wait of 0.25, call 1 ends the wait, call 2 destroys and call 3 releases. B has
    // then seen 0.75 of its 1.0.
    for (int call = 0; call < 3; ++call) rt.step(0.25f);
    // A waited, was destroyed and released everything collected so far; B still waits.
    EXPECT_GT(first->unloadCount(), 0);
    EXPECT_GT(second->unloadCount(), 0);
    EXPECT_TRUE(static_cast<bool>(Ref<SceneObject>(b)));
    EXPECT_EQ(entries(), 2);
    // With these B has had nine steps of 0.25, well past its wait and the calls that follow it.
    for (int call = 0; call < 6; ++call) rt.step(0.25f);
    EXPECT_EQ(entries(), 0);
}

TEST_F(ObjectShredder, SingleRescueByNameTakesOnlyTheLaterOfTwo) {
    auto earlier = texture("Same");
    auto other = texture("Other");
    auto later = texture("Same");
    SceneObject& old = rt.scene().create("Old");
    withSprite("a", &old, earlier);
    withSprite("b", &old, other);
    withSprite("c", &old, later);
    shredder.RegisterForDestruction("Old", old, 0.5f, true);
    // Two textures bear this name and the list holds earlier, other, later; one call takes out
    // just the last match.
    shredder.SingleRescueTextureByName("Same");
    EXPECT_EQ(shredder.mGetTextureShredList(), (clObjectShredder::TextureList{earlier, other}));
    // A name in another case and a name that is absent both leave the list as it is.
    shredder.SingleRescueTextureByName("same");
    shredder.SingleRescueTextureByName("Missing");
    EXPECT_EQ(shredder.mGetTextureShredList(), (clObjectShredder::TextureList{earlier, other}));
}

TEST_F(ObjectShredder, NothingLeavesTheWaitWhileTimeStandsStill) {
    SceneObject& old = rt.scene().create("Old");
    Ref<SceneObject> ref = &old;
    shredder.RegisterForDestruction("Old", old, 0.5f, false);
    // With a time scale of 0 the frame time is 0, so twenty Process calls add nothing to the wait,
    // though each step is given 0.25.
    Time::setTimeScale(0.0f);
    for (int call = 0; call < 20; ++call) rt.step(0.25f);
    EXPECT_TRUE(static_cast<bool>(ref));
    EXPECT_EQ(shredder.mGetShredList()[0].currentState, clObjectShredder::TARGET_STATE_WAIT);
    // The scale is static state shared with later tests, so it has to be put back. Here it also
    // lets the wait run: two calls complete it and the third destroys.
    Time::setTimeScale(1.0f);
    for (int call = 0; call < 3; ++call) rt.step(0.25f);
    EXPECT_FALSE(static_cast<bool>(ref));
}

// Uses a shredder without an owner and calls it directly, to show that both rescues and Process
// accept empty lists.
TEST(ObjectShredderIdle, ProcessWithNothingRegisteredDoesNothing) {
    Runtime rt;
    clObjectShredder shredder;
    shredder.Process();
    SceneObject& o = rt.scene().create("o");
    shredder.DoRescueTextures(o);
    shredder.SingleRescueTextureByName("x");
    EXPECT_TRUE(shredder.mGetShredList().empty());
}

}  // namespace
