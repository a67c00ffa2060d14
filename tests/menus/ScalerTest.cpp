/*
 * Runs clMenuScaler through its styles and compares the x scale after each quarter-second step
 * with a written-out list. With the default settings a sweep between scale 0 and 1 takes one
 * second, so four steps make one sweep. The tests build the component with its fields set, start a
 * run by ScaleIn, ScaleOut, an initial state or a debug flag, and check where it ends and whether
 * it then counts as idle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/menus/clMenuScaler.h"
#include "tests/menus/MenuTestKit.h"

namespace {

class Scaler : public ::testing::Test {
protected:
    menutest::MenuWorld world;

    clMenuScaler& make(clMenuScaler::STYLE style, float overshot = 0.0f, float loopDelay = 0.0f,
                       bool proportional = false) {
        engine::SceneObject& o = world.build([&](engine::SceneObject& root) {
            auto& s = root.addComponent<clMenuScaler>();
            s.style = style;
            s.overshot = overshot;
            s.interpolationLoopDelay = loopDelay;
            s.proportionalOvershotTime = proportional;
        });
        return *o.getComponent<clMenuScaler>();
    }
    // The x scale after each of `n` quarter-second steps.
    std::vector<float> run(clMenuScaler& s, int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            // A quarter is exact in binary, so sweeps end on a step and not between two.
            world.step(0.25f);
            out.push_back(s.transform().localScale().x);
        }
        return out;
    }
};

void expectScales(const std::vector<float>& got, const std::vector<float>& want) {
    // A failed ASSERT leaves this helper before a missing element is read; the calling test goes
    // on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "step " << i;
}

TEST_F(Scaler, DefaultStopsScaledIn) {
    auto& s = make(clMenuScaler::STYLE_DEFAULT);
    world.step(0.25f);
    s.ScaleIn(false);
    // The fifth value shows that the scale stays at 1 once the sweep is over.
    expectScales(run(s, 5), {0.25f, 0.5f, 0.75f, 1.0f, 1.0f});
    EXPECT_TRUE(s.IsIdle());
}

TEST_F(Scaler, LoopOnceGoesThereAndBack) {
    auto& s = make(clMenuScaler::STYLE_LOOP_ONCE);
    world.step(0.25f);
    s.ScaleIn(false);
    expectScales(run(s, 9), {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f});
    EXPECT_TRUE(s.IsIdle());
}

// The first sweep aims at 1 + 0.2 = 1.2, which is 0.3 per step; the second takes another second to
// fall back by 0.2, which is 0.05 per step.
TEST_F(Scaler, OvershootSwellsPastTheScaledInScaleAndSettles) {
    auto& s = make(clMenuScaler::STYLE_OVERSHOT, 0.2f);
    world.step(0.25f);
    s.ScaleIn(false);
    expectScales(run(s, 9), {0.3f, 0.6f, 0.9f, 1.2f, 1.15f, 1.1f, 1.05f, 1.0f, 1.0f});
    EXPECT_TRUE(s.IsIdle());
}

// The same two parts in reverse: four steps of 0.05 up to 1.2, then four of 0.3 down to 0.
TEST_F(Scaler, OvershootOutSwellsThenVanishes) {
    auto& s = make(clMenuScaler::STYLE_OVERSHOT, 0.2f);
    world.step(0.25f);
    s.ScaleOut(false);
    expectScales(run(s, 8), {1.05f, 1.1f, 1.15f, 1.2f, 0.9f, 0.6f, 0.3f, 0.0f});
    EXPECT_TRUE(s.IsIdle());
}

// The flag multiplies the settle time by the overshoot, 1 s * 0.5. The way back from 1.5 thus
// takes two steps of 0.25 in place of four of 0.125, while the swell keeps its full second.
TEST_F(Scaler, ProportionalOvershootShortensTheSettle) {
    auto& s = make(clMenuScaler::STYLE_OVERSHOT, 0.5f, 0.0f, true);
    world.step(0.25f);
    s.ScaleIn(false);
    // Swell over 1 s to 1.5, then settle over 0.5 s.
    expectScales(run(s, 6), {0.375f, 0.75f, 1.125f, 1.5f, 1.25f, 1.0f});
    EXPECT_TRUE(s.IsIdle());
}

// The delay applies to the way back as well, which is why 1.0 appears twice. Of the two steps that
// make up 0.5 s, the first holds and the second already moves by 0.25.
TEST_F(Scaler, LoopDelayHoldsBeforeEveryRun) {
    auto& s = make(clMenuScaler::STYLE_LOOP_ONCE, 0.0f, 0.5f);
    world.step(0.25f);
    // Puts the object at scale 0, the value the first hold is expected to show.
    s.SetScaledOut();
    s.ScaleIn(false);
    // The step that reaches the delay already sweeps.
    expectScales(run(s, 10), {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f});
}

TEST_F(Scaler, LoopNeverIdles) {
    auto& s = make(clMenuScaler::STYLE_LOOP);
    world.step(0.25f);
    s.ScaleIn(false);
    expectScales(run(s, 8), {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f});
    // Setting a scale by hand does not end the loop, so code that waits for IsIdle would wait
    // without end on this style.
    s.SetScaledIn();
    EXPECT_FALSE(s.IsIdle());
}

TEST_F(Scaler, InitialRunStartsInTheFirstStep) {
    engine::SceneObject& o = world.build([](engine::SceneObject& root) {
        // An odd scale that must be overwritten: once built, the object stands at the scaled-out
        // 0.5. The run then needs no ScaleIn call and adds (1.5 - 0.5) / 4 = 0.25 from the first
        // step on.
        root.transform().setLocalScale({5, 5, 5});
        auto& s = root.addComponent<clMenuScaler>();
        s.initialState = clMenuScaler::STATE_SCALE_IN;
        s.scaledOutScale = {0.5f, 0.5f, 0.5f};
        s.scaledInScale = {1.5f, 1.5f, 1.5f};
    });
    auto& s = *o.getComponent<clMenuScaler>();
    EXPECT_EQ(o.transform().localScale().x, 0.5f);
    expectScales(run(s, 4), {0.75f, 1.0f, 1.25f, 1.5f});
}

// With scaleSprite set, the target is scaled and the component's own object keeps 1. The debug
// flag is cleared in the step that sees it, and that step already sweeps from 1 to 0.75.
TEST_F(Scaler, AnimatesTheScaleSpriteAndDebugRequests) {
    engine::SceneObject& target = world.rt.scene().create("Target");
    engine::SceneObject& o = world.build([&](engine::SceneObject& root) {
        root.addComponent<clMenuScaler>().scaleSprite = &target;
    });
    auto& s = *o.getComponent<clMenuScaler>();
    world.step(0.25f);
    s.DEBUG_SCALE_OUT_REQUEST = true;
    world.step(0.25f);
    EXPECT_FALSE(s.DEBUG_SCALE_OUT_REQUEST);
    EXPECT_EQ(s.currentState, clMenuScaler::STATE_SCALE_OUT);
    EXPECT_FLOAT_EQ(target.transform().localScale().x, 0.75f);
    EXPECT_EQ(o.transform().localScale().x, 1.0f);
}

TEST_F(Scaler, OvershotStatesStandStill) {
    auto& s = make(clMenuScaler::STYLE_DEFAULT);
    // Forces the state directly. No sweep belongs to it under the default style, so the scale has
    // to stay where it was.
    s.currentState = clMenuScaler::STATE_OVERSHOT_IN;
    expectScales(run(s, 3), {1.0f, 1.0f, 1.0f});
}

}  // namespace
