/*
 * Moves menu elements between their showing and hidden positions with clMenuPositionComponent and
 * a clSpring2D on the same object, and reads the local position after fixed steps of 1/60 s. The
 * component takes its camera from clGameRefs while it is being built, so that reference must be
 * set before an element is made. A spring request sets the target, an optional delay runs down,
 * and the element then moves until IsIdle reports rest.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSpring2D.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using engine::Vec3;

class PositionComponent : public ::testing::Test {
protected:
    menutest::MenuWorld world;

    // Creating a MenuWorld clears clGameRefs, so the camera can be entered only after the world
    // exists.
    void SetUp() override { clGameRefs::pMainCamera.pObject = world.cameraObject; }

    clMenuPositionComponent& make(Vec3 showing, Vec3 hidden, bool hiding, bool worldPosition = false) {
        engine::SceneObject& o = world.build([&](engine::SceneObject& root) {
            // Without a spring on the same object the component logs an error.
            root.addComponent<clSpring2D>();
            auto& p = root.addComponent<clMenuPositionComponent>();
            p.useGameCamera = true;
            p.showingPosition = showing;
            p.hiddenPosition = hidden;
            p.isHidding = hiding;
            p.useWorldPosition = worldPosition;
        });
        return *o.getComponent<clMenuPositionComponent>();
    }
    static Vec3 at(const clMenuPositionComponent& p) { return p.transform().localPosition(); }
};

// Only x and y come from the hidden position; the depth is that of the showing position, here 2
// and not 7. An element that has just been built is not idle until a step has run.
TEST_F(PositionComponent, StartsHiddenWithTheShowingDepthAndIdlesAfterOneStep) {
    auto& p = make({0, 0, 2}, {8, -3, 7}, true);
    EXPECT_EQ(at(p), (Vec3{8, -3, 2}));
    EXPECT_FALSE(p.IsIdle());
    world.step();
    EXPECT_TRUE(p.IsIdle());
    EXPECT_EQ(at(p), (Vec3{8, -3, 2}));
}

TEST_F(PositionComponent, SpringsToShowingAndComesToRestThere) {
    auto& p = make({0, 1, 0}, {10, 1, 0}, true);
    world.step();
    p.SpringToShowingPosition(0.0f);
    world.step();
    EXPECT_LT(at(p).x, 10.0f);
    // Counts the step already made; the bound of 600 steps, 10 s, keeps a spring that does not
    // settle from hanging the test.
    int steps = 1;
    while (!p.IsIdle() && steps < 600) {
        world.step();
        ++steps;
    }
    EXPECT_TRUE(p.IsIdle());
    EXPECT_TRUE(p.IsNearEnough());
    // Compared exactly: the element ends on the target itself and not merely close to it.
    EXPECT_EQ(at(p), (Vec3{0, 1, 0}));
}

// 0.5 s are 30 steps. Step 29 must still hold and step 31 must have moved; step 30 is left
// unchecked, because float rounding decides on which side of zero the delay lies there.
TEST_F(PositionComponent, DelayHoldsTheElementUntilItRunsBelowZero) {
    auto& p = make({0, 0, 0}, {10, 0, 0}, true);
    world.step();
    p.SpringToShowingPosition(0.5f);
    world.steps(29);
    EXPECT_EQ(at(p).x, 10.0f);
    world.steps(2);
    EXPECT_LT(at(p).x, 10.0f);
}

// The spring ignores the time scale while the delay depends on it. At scale 0 a delayed element
// therefore waits without end and does not become idle.
TEST_F(PositionComponent, PausedGameStillSpringsButDelaysNeverRunDown) {
    auto& moving = make({0, 0, 0}, {10, 0, 0}, false);
    auto& delayed = make({0, 0, 0}, {10, 0, 0}, false);
    world.step();
    engine::Time::setTimeScale(0.0f);
    moving.SpringToHiddenPosition(0.0f);
    delayed.SpringToHiddenPosition(0.2f);
    world.steps(120);
    EXPECT_GT(at(moving).x, 9.0f);
    EXPECT_EQ(at(delayed).x, 0.0f);
    EXPECT_FALSE(delayed.IsIdle());
}

TEST_F(PositionComponent, WorldPositionScalesXWithTheAspect) {
    menutest::MenuWorld narrow(512, 1024);
    // The second world's constructor cleared the reference made in SetUp, so it is set again, now
    // to the narrow camera.
    clGameRefs::pMainCamera.pObject = narrow.cameraObject;
    engine::SceneObject& o = narrow.build([](engine::SceneObject& root) {
        root.addComponent<clSpring2D>();
        auto& p = root.addComponent<clMenuPositionComponent>();
        p.useGameCamera = true;
        p.useWorldPosition = true;
        p.showingPosition = {3, 2, 0};
        p.hiddenPosition = {-6, 2, 0};
    });
    // x is multiplied by aspect / 0.7496617: 3 * 0.5 / 0.7496617 = 2.0009. y is left alone.
    EXPECT_NEAR(o.transform().localPosition().x, 2.0009f, 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 2.0f);
    o.getComponent<clMenuPositionComponent>()->SnapToHiddenPosition();
    EXPECT_NEAR(o.transform().localPosition().x, -6.0f * 0.5f / 0.7496617f, 1e-5f);
}

// A spring keeps the target it started with. The change to 4 during the move still ends at 0, and
// the next request goes to 4.
TEST_F(PositionComponent, ChangedPositionWaitsForTheNextSpring) {
    auto& p = make({0, 0, 0}, {10, 0, 0}, true);
    world.step();
    p.SpringToShowingPosition(0.0f);
    world.step();
    p.ChangeShowingPosition({4, 0, 0});
    for (int i = 0; i < 600 && !p.IsIdle(); ++i) world.step();
    EXPECT_EQ(at(p).x, 0.0f);
    p.SpringToShowingPosition(0.0f);
    for (int i = 0; i < 600 && !p.IsIdle(); ++i) world.step();
    EXPECT_EQ(at(p).x, 4.0f);
}

TEST_F(PositionComponent, DebugRequestsSpringAndClear) {
    auto& p = make({0, 0, 0}, {10, 0, 0}, false);
    world.step();
    // The flag works like a push button: the step that sees it starts the spring and clears it.
    p.debugHide = true;
    world.step();
    EXPECT_FALSE(p.debugHide);
    EXPECT_FALSE(p.IsIdle());
    for (int i = 0; i < 600 && !p.IsIdle(); ++i) world.step();
    EXPECT_EQ(at(p).x, 10.0f);
}

TEST_F(PositionComponent, MissingCameraAndSpringAreReported) {
    engine::LogCapture log;
    // Undoes SetUp, and the builder below adds no spring; both errors are logged during the build,
    // before any step.
    clGameRefs::pMainCamera = {};
    engine::SceneObject& o = world.build([](engine::SceneObject& root) {
        auto& p = root.addComponent<clMenuPositionComponent>();
        p.useGameCamera = true;
        p.showingPosition = {3, 1, 0};
    });
    EXPECT_TRUE(log.contains("ERROR: No menu Camera Found!"));
    EXPECT_TRUE(log.contains("ERROR: No spring component attached!"));
    // Without a camera the designed x offsets stay 0.
    EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 1, 0}));
    world.step();
    // Even with no spring the element has to become idle, or code waiting for it would not go on.
    EXPECT_TRUE(o.getComponent<clMenuPositionComponent>()->IsIdle());
}

}  // namespace
