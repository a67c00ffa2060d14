/*
 * Pins down when the runtime calls a behaviour's moments in a frame, and how creation,
 * destruction, activation, templates, time scale and delayed tasks fit around them. Recorder
 * components append tagged entries to one shared journal, so the calls of several objects
 * interleave there in the order they ran. A test steps the runtime and compares the journal whole.
 * Because the journal outlives a single test, the fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes each of its moments into the journal, tagged with its name.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Called after the ".step" entry is written, so whatever it causes is journaled behind that
    // entry.
    std::function<void()> onStep;
    void onCreate() override { journal.push_back(tag + ".create"); }
    void beforeFirstStep() override { journal.push_back(tag + ".start"); }
    void frameStep() override {
        journal.push_back(tag + ".step");
        if (onStep) onStep();
    }
    void afterFrameSteps() override { journal.push_back(tag + ".after"); }
    void guiPass() override { journal.push_back(tag + ".gui"); }
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Runtime rt;
    // On an object that is active in the hierarchy, onCreate runs before this returns; under an
    // inactive one it waits for activation.
    Recorder& add(SceneObject& o, std::string tag) { return o.addComponent<Recorder>(std::move(tag)); }
    void frame() { rt.step(1.0f / 60.0f); }
};

TEST_F(FrameOrder, MomentsRunInTheHousePlanOrder) {
    add(rt.scene().create("a"), "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create"}));
    frame();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.start", "a.step", "a.after", "a.gui",
                                                 "a.step", "a.after", "a.gui"}));
}

TEST_F(FrameOrder, ObjectMadeDuringAFrameStepStartsInTheNextFrame) {
    Recorder& maker = add(rt.scene().create("maker"), "maker");
    frame();
    maker.onStep = [&] {
        add(rt.scene().create("late"), "late");
        maker.onStep = nullptr;
    };
    journal.clear();
    frame();
    // Creation runs inside the maker's step, but the new object gets no other moment in this
    // frame, not even the later ones that the maker still receives.
    EXPECT_EQ(journal, (std::vector<std::string>{"maker.step", "late.create", "maker.after", "maker.gui"}));
    journal.clear();
    frame();
    // The pending start comes before any step, although the maker is older. After that, each
    // moment runs for both objects before the next moment begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "maker.step", "late.step", "maker.after",
                                                 "late.after", "maker.gui", "late.gui"}));
}

TEST_F(FrameOrder, DestroyedObjectFinishesItsFrameThenGoesWithItsSubtree) {
    SceneObject& parent = rt.scene().create("parent");
    SceneObject& child = rt.scene().create("child", &parent);
    Recorder& killer = add(rt.scene().create("killer"), "killer");
    // Added after the killer's recorder, so the child steps second and the journal can show that a
    // marked object still gets its step.
    Ref<Recorder> childRec = add(child, "child");
    Ref<SceneObject> childRef = child;
    frame();
    killer.onStep = [&] { rt.scene().destroy(parent); };
    journal.clear();
    frame();
    // Marked during the killer's step, the child keeps its moments up to the destruction step,
    // which comes before the GUI pass.
    EXPECT_EQ(journal, (std::vector<std::string>{"killer.step", "child.step", "killer.after",
                                                 "child.after", "killer.gui"}));
    // A Ref turns false once its target is destroyed, so it can be tested here where a plain
    // reference would dangle.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(rt.scene().find("parent"), nullptr);
}

TEST_F(FrameOrder, InactiveParentHidesItsSubtreeUntilActivated) {
    SceneObject& parent = rt.scene().create("parent");
    parent.setActive(false);
    SceneObject& child = rt.scene().create("child", &parent);
    add(child, "child");
    frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // The lookup by name passes over objects that are inactive in the hierarchy.
    EXPECT_EQ(rt.scene().find("child"), nullptr);

    parent.setActive(true);
    // Activation runs the held-back creation at once, without waiting for a frame; the start still
    // waits for one.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.create"}));
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.create", "child.start", "child.step", "child.after",
                                                 "child.gui"}));
    parent.setActive(false);
    journal.clear();
    frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(FrameOrder, TemplatesRunCreationAfterTheBuilderParentsFirst) {
    rt.templates().add("Things/Pair", [this](Scene& s) -> SceneObject& {
        SceneObject& root = s.create("x");
        SceneObject& child = s.create("child", &root);
        add(child, "child");  // added before the parent's, still created after it
        add(root, "root");
        SceneObject& off = s.create("off", &root);
        off.setActive(false);
        add(off, "off");
        return root;
    });
    SceneObject* made = rt.scene().instantiate("Things/Pair");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Pair");
    // Creation is held back until the builder returns, so root comes first although its recorder
    // was added second. The inactive object gets no entry. The builder's own name "x" has given
    // way to the last part of the template's path.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "child.create"}));
    EXPECT_EQ(rt.scene().instantiate("Things/Missing"), nullptr);
}

TEST_F(FrameOrder, TimeScaleZeroFreezesFrameTimeAndClock) {
    // One ordinary frame first, so that the frozen clock is compared with a time that has already
    // moved.
    frame();
    const float clock = Time::gameClock();
    Time::setTimeScale(0.0f);
    frame();
    EXPECT_EQ(Time::frameTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::realFrameTime(), 1.0f / 60.0f);
    EXPECT_EQ(Time::gameClock(), clock);
    Time::setTimeScale(1.0f);
    rt.step(5.0f);  // a long stall counts as a third of a second
    EXPECT_FLOAT_EQ(Time::frameTime(), 1.0f / 3.0f);
    // The frozen frame counts as well: one normal, one frozen, one stalled.
    EXPECT_EQ(Time::frameCount(), 3u);
}

// Adds nothing to Behaviour; it only gives the delayed tasks a component to belong to.
class Owner : public Behaviour {};

TEST_F(FrameOrder, DelayedTasksRunOnGameTimeAndGoWithTheirOwner) {
    SceneObject& o = rt.scene().create("owner");
    Owner& owner = o.addComponent<Owner>();
    SceneObject& doomed = rt.scene().create("doomed");
    Owner& doomedOwner = doomed.addComponent<Owner>();
    std::vector<int> ran;
    owner.runAfter(0.5f, [&] { ran.push_back(1); });
    owner.runAfter(0.25f, [&] {
        ran.push_back(2);
        owner.runAfter(0.25f, [&] { ran.push_back(3); });  // renewed from inside a task
    });
    doomedOwner.runAfter(0.5f, [&] { ran.push_back(9); });  // its owner is gone by then
    rt.scene().destroy(doomed);

    // Quarter-second steps stay under the cap on long frames and add up exactly in binary, so a
    // task due at 0.5 is not missed by rounding.
    rt.step(0.25f);
    EXPECT_EQ(ran, (std::vector<int>{2}));
    Time::setTimeScale(0.0f);
    rt.step(0.25f);
    rt.step(0.25f);
    EXPECT_EQ(ran, (std::vector<int>{2}));
    Time::setTimeScale(1.0f);
    rt.step(0.25f);
    // The two frozen steps added nothing, so this one brings the clock to 0.5. Task 3, renewed at
    // 0.25 for another 0.25, falls due together with task 1 and runs after it, having been
    // scheduled later.
    EXPECT_EQ(ran, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(rt.pendingTaskCount(), 0u);
}

TEST_F(FrameOrder, TimedDestroyWaitsForGameTime) {
    SceneObject& o = rt.scene().create("later");
    Ref<SceneObject> ref = o;
    rt.scene().destroy(o, 0.5f);
    rt.step(0.25f);
    EXPECT_TRUE(ref);
    // The second step reaches 0.25 + 0.25 = 0.5, and the object is gone by the end of that same
    // step.
    rt.step(0.25f);
    EXPECT_FALSE(ref);
}

TEST_F(FrameOrder, ApplicationQuitReachesEveryActiveBehaviour) {
    struct Quitter : Behaviour {
        // Points at a counter in the test, because quitting also empties the scene and the
        // components cannot be asked afterwards.
        int* count;
        explicit Quitter(int* c) : count(c) {}
        void onApplicationQuit() override { ++*count; }
    };
    int quits = 0;
    rt.scene().create("a").addComponent<Quitter>(&quits);
    rt.scene().create("b").addComponent<Quitter>(&quits);
    frame();
    rt.quit();
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

}  // namespace
