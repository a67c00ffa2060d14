/*
 * Drives a clSpring2D by hand and checks how many steps it needs to rest, where it stops and how
 * it treats odd frame times. A test sets the target and the moving point, then calls step(), which
 * advances the runtime first so that engine::Time holds the new frame time when Process() runs.
 * The step counts are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "src/menus/clSpring2D.h"

namespace {

class Spring : public ::testing::Test {
protected:
    engine::Runtime rt;
    clSpring2D* spring = nullptr;

    void SetUp() override { spring = &rt.scene().create("Spring").addComponent<clSpring2D>(); }

    // A point released `distance` from the target at the origin.
    void release(float distance) {
        spring->SetP0({0.0f, 0.0f});
        spring->SetP1({distance, 0.0f});
    }
    void step(float dt) {
        rt.step(dt);
        spring->Process();
    }
};

TEST_F(Spring, DefaultSpringNearAfterElevenStepsAndAtRestAfterFortyThree) {
    release(1.0f);
    int nearAt = 0;
    int restAt = 0;
    for (int i = 1; i <= 100 && restAt == 0; ++i) {
        step(0.016f);
        if (nearAt == 0 && spring->IsInsideNearRadius()) nearAt = i;
        if (spring->IsIdle()) restAt = i;
    }
    EXPECT_EQ(nearAt, 11);
    EXPECT_EQ(restAt, 43);
    EXPECT_EQ(spring->p1, (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(Spring, PausedGameStepsByFixedTime) {
    engine::Time::setTimeScale(0.0f);
    release(1.0f);
    int restAt = 0;
    for (int i = 1; i <= 100 && restAt == 0; ++i) {
        // A time scale of 0 cancels the 0.25 s passed in, yet rest still comes at step 43, the
        // same count as with steps of 0.016 s.
        step(0.25f);
        if (spring->IsIdle()) restAt = i;
    }
    EXPECT_EQ(restAt, 43);
}

TEST_F(Spring, HalfSecondStepMovesAsATenthOfASecond) {
    engine::Time::setTimeScale(1.5f);
    release(1.0f);
    // 1/3 s x 1.5 makes a 0.5 s frame, but the move uses 0.1: 1 + (-2 - 1.6) x 0.1 = 0.64.
    step(1.0f / 3.0f);
    ASSERT_FLOAT_EQ(engine::Time::frameTime(), 0.5f);
    // F = -2, E = -1.6, p1 = 1 + (F + E) x 0.1
    EXPECT_FLOAT_EQ(spring->p1.x, 0.64f);
}

TEST_F(Spring, SetMovingAtItsTargetRestsAfterOneProcess) {
    spring->SetP0({2.0f, 3.0f});
    spring->SetP1({2.0f, 3.0f});
    step(0.016f);
    EXPECT_TRUE(spring->IsIdle());
    EXPECT_TRUE(spring->IsInsideNearRadius());
    EXPECT_EQ(spring->p1, (engine::Vec2{2.0f, 3.0f}));
}

TEST_F(Spring, SetParamsKeepsEnergyAndAimsAtTheRestOffset) {
    release(1.0f);
    step(0.016f);
    const engine::Vec2 afterOne = spring->p1;
    // The target becomes p0 plus the rest offset, so p1 has to end at 0.5.
    spring->SetParams({0.0f, 0.0f}, afterOne, {0.5f, 0.0f}, 0.8f, 2.0f, 0.01f);
    EXPECT_FALSE(spring->IsIdle());
    for (int i = 0; i < 200 && !spring->IsIdle(); ++i) step(0.016f);
    EXPECT_EQ(spring->p1, (engine::Vec2{0.5f, 0.0f}));
}

TEST_F(Spring, IdleSpringDoesNotMove) {
    // Written directly, without SetP1, so the spring stays idle and Process() leaves the point
    // alone.
    spring->p1 = {4.0f, 0.0f};
    step(0.016f);
    EXPECT_EQ(spring->p1, (engine::Vec2{4.0f, 0.0f}));
}

}  // namespace
