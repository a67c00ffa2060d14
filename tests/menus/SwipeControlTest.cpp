/*
 * Runs clSwipeControl in a small menu world and checks its layout, limits, drags, flings, travels,
 * scaling, notifications and input lock. make() builds a carousel from a CarouselLayout; tests
 * then feed touch or mouse events through InputState and step the world so the control can react.
 * The blocks hang under a cursor object that moves against the block order, so a horizontal row of
 * pitch 2.5 shows block i when the cursor is at -2.5 x i. The input lock is read through a static
 * call and is not tied to one carousel, which is why tests that loop over gestures start each row
 * in a fresh world.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Layers.h"
#include "src/menus/clSwipeControl.h"
#include "src/menus/clSwipeControlBlock.h"
#include "tests/menus/Listener.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Tests name just the fields they change. The defaults give a pitch of 2 + 0.5 = 2.5 per block,
// and the expected positions in most tests are multiples of it.
struct CarouselLayout {
    int blocks = 4;
    Vec2 blockSize{2.0f, 2.0f};
    Vec2 spacing{0.5f, 0.5f};
    bool vertical = false;
    int hintMin = 0;
    int hintMax = 0;
    std::function<void(clSwipeControl&)> configure{};
};

class SwipeControl : public ::testing::Test {
protected:
    // Held by pointer so that fresh() can destroy the old world before it constructs the next one.
    std::unique_ptr<menutest::MenuWorld> world = std::make_unique<menutest::MenuWorld>();

    void SetUp() override { world->addMenuManager(); }
    // Runtimes nest: the old one must go before the new one comes.
    void fresh() {
        world.reset();
        world = std::make_unique<menutest::MenuWorld>();
        world->addMenuManager();
    }

    // Fills in the fields and the block list inside the build callback, and returns the finished
    // control. The reference belongs to the current world, so it dangles after fresh().
    clSwipeControl& make(const CarouselLayout& layout) {
        engine::SceneObject& o = world->build([&](engine::SceneObject& root) {
            // Wide enough that long drags stay over it.
            root.addComponent<engine::BoxCollider2D>().size = {100.0f, 6.0f};
            auto& c = root.addComponent<clSwipeControl>();
            c.blockSize = layout.blockSize;
            c.blockSpacing = layout.spacing;
            c.verticalControl = layout.vertical;
            c.hintMinIndex = layout.hintMin;
            c.hintMaxIndex = layout.hintMax;
            for (int i = 0; i < layout.blocks; ++i) {
                // Created under the root; the control itself moves the blocks under its cursor, as
                // the layout test checks.
                engine::SceneObject& b = root.scene().create("Block" + std::to_string(i), &root);
                c.blocks.emplace_back(&b.addComponent<clSwipeControlBlock>());
            }
            // Runs last, so it can override the fields set above.
            if (layout.configure) layout.configure(c);
        }, "Carousel");
        return *o.getComponent<clSwipeControl>();
    }
    // Momentum is exactly the drag's pixels per second: no decay, full weight, no cursor motion.
    static void exactMomentum(clSwipeControl& c) {
        c.momentumAcc = 1.0f;
        c.momentumDecay = 1.0f;
        c.screenToSwipeRatio = 0.0f;
    }
    // One drag step of `pixels` along the axis over a quarter second, then lift and let go.
    void flick(float pixels, bool vertical = false) {
        // The touch needs a step of its own before the move, so that the move counts as a drag
        // from a known point. With exactMomentum the result is pixels / 0.25 s, so callers pass
        // momentum x 0.25: -1.3 becomes a drag of -0.325 pixels. The last step lets the control
        // see the lift.
        const Vec2 start = world->screenOf({0.0f, 0.0f});
        engine::InputState::of(world->rt).touchDown(1, start);
        world->step(0.25f);
        const Vec2 end = vertical ? Vec2{start.x, start.y + pixels} : Vec2{start.x + pixels, start.y};
        engine::InputState::of(world->rt).touchMove(1, end);
        world->step(0.25f);
        engine::InputState::of(world->rt).touchUp(1, end);
        world->step(0.25f);
    }
    static float cursorX(const clSwipeControl& c) { return c.GetCursor()->transform().localPosition().x; }
    static float cursorY(const clSwipeControl& c) { return c.GetCursor()->transform().localPosition().y; }
    // Returns at once if the control is idle, so a caller that has just snapped or released must
    // step the world first. Reaching the cap does not fail by itself; the checks that follow do.
    void settle(clSwipeControl& c) {
        for (int i = 0; i < 2000 && !c.isIdle; ++i) world->step();
    }
};

TEST_F(SwipeControl, LaysBlocksOutAndSetsLimits) {
    auto& c = make({});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.blocks[i]->index, i);
        EXPECT_EQ(c.blocks[i]->originalPosition, (Vec3{2.5f * i, 0, 0}));
        EXPECT_EQ(c.blocks[i]->sceneObject().parent(), c.GetCursor());
        EXPECT_EQ(c.blocks[i]->blockSize, (Vec2{2, 2}));
    }
    EXPECT_FLOAT_EQ(c.GetCursorMax(), 0.0f);
    // The last of four blocks lies at 3 x 2.5 = 7.5, and the cursor must move the opposite way to
    // show it.
    EXPECT_FLOAT_EQ(c.GetCursorMin(), -7.5f);
    EXPECT_EQ(c.sceneObject().layer(), engine::Layers::nameToLayer("SwipeControl"));

    // A hint cuts that many blocks off its end of the range: the start moves to block 1 at -2.5,
    // the end to block 3 - 1 = 2 at -5.
    auto& hinted = make({.hintMin = 1, .hintMax = 1});
    EXPECT_FLOAT_EQ(hinted.GetCursorMax(), -2.5f);
    EXPECT_FLOAT_EQ(hinted.GetCursorMin(), -5.0f);

    // A vertical row runs down, so the cursor moves up to show later blocks. GetCursorMax() is
    // still the start of the row and GetCursorMin() its end, although here the start, 2.5, is the
    // smaller number.
    auto& vertical = make({.vertical = true, .hintMin = 1});
    EXPECT_EQ(vertical.blocks[3]->originalPosition, (Vec3{0, -7.5f, 0}));
    EXPECT_FLOAT_EQ(vertical.GetCursorMax(), 2.5f);
    EXPECT_FLOAT_EQ(vertical.GetCursorMin(), 7.5f);
}

TEST_F(SwipeControl, LimitsForHintsAsLargeAsTheRow) {
    struct Row {
        int hintMin, hintMax;
        float start, end;
    };
    // Hints past the row are held to it: hintMin 9 stops at block 3, giving -7.5, and hintMax 7
    // stops at block 0. hintMax 2 leaves block 3 - 2 = 1 as the end, at -2.5.
    const Row rows[] = {{0, 0, 0.0f, -7.5f}, {9, 0, -7.5f, -7.5f}, {0, 2, 0.0f, -2.5f}, {0, 3, 0.0f, 0.0f}, {0, 7, 0.0f, 0.0f}};
    for (const Row& r : rows) {
        auto& c = make({.hintMin = r.hintMin, .hintMax = r.hintMax});
        EXPECT_FLOAT_EQ(c.GetCursorMax(), r.start) << r.hintMin << "/" << r.hintMax;
        EXPECT_FLOAT_EQ(c.GetCursorMin(), r.end) << r.hintMin << "/" << r.hintMax;
    }
    // With no blocks there is no last position to use; the limit must be 0, and stepping must
    // still work.
    auto& empty = make({.blocks = 0});
    EXPECT_EQ(empty.GetCursorMin(), 0.0f);
    world->steps(3);
}

TEST_F(SwipeControl, FirstStepTravelsToTheNearestBlock) {
    auto& c = make({});
    // -4 lies 1.0 from block 2 at -5 and 1.5 from block 1 at -2.5, so the travel goes to block 2.
    c.GetCursor()->transform().setLocalPosition({-4.0f, 0, 0});
    world->step();
    EXPECT_FALSE(c.isIdle);
    settle(c);
    EXPECT_FLOAT_EQ(cursorX(c), -5.0f);
    EXPECT_EQ(c.GetActiveIndex(), 2) << "a travel's snap sets the active block";
}

TEST_F(SwipeControl, HorizontalFlingRoundsHalvesToEven) {
    struct Row {
        int blocks;
        float momentum;
        int landsOn;
    };
    // Next to block 2: 1.3 x 2 = 2.6 flings by 3; 1.25 x 2 = 2.5 by 2; a positive fling goes back.
    const Row rows[] = {{8, -1.3f, 5}, {4, -1.3f, 3}, {8, -1.25f, 4}, {8, 0.75f, 0}, {8, 0.0f, 2}};
    for (const Row& r : rows) {
        fresh();
        auto& c = make({.blocks = r.blocks, .configure = exactMomentum});
        world->step();
        // The swipe ratio is 0, so the drag itself leaves the cursor on block 2 and the landing
        // block depends on momentum alone.
        c.SnapToBlockIndex(2);
        flick(r.momentum * 0.25f);
        EXPECT_NEAR(c.GetMomentum(), r.momentum, 1e-4f);
        settle(c);
        EXPECT_EQ(c.GetActiveIndex(), r.landsOn) << "momentum " << r.momentum;
        EXPECT_FLOAT_EQ(cursorX(c), -2.5f * r.landsOn);
    }
}

TEST_F(SwipeControl, VerticalFlingNeedsMoreThanTenToMoveABlock) {
    struct Row {
        float momentum;
        int landsOn;
    };
    // The threshold is strict: 10 stays on block 2 while 10.5 moves one block. The sign is the
    // reverse of the horizontal case, because upward momentum leads to later blocks. 30 moves two
    // blocks, to 4, which is still short of the last block, 5.
    const Row rows[] = {{10.0f, 2}, {10.5f, 3}, {-10.5f, 1}, {30.0f, 4}};
    for (const Row& r : rows) {
        fresh();
        auto& c = make({.blocks = 6, .vertical = true, .configure = exactMomentum});
        world->step();
        c.SnapToBlockIndex(2);
        flick(r.momentum * 0.25f, true);
        settle(c);
        EXPECT_EQ(c.GetActiveIndex(), r.landsOn) << "momentum " << r.momentum;
        EXPECT_FLOAT_EQ(cursorY(c), 2.5f * r.landsOn);
    }
}

TEST_F(SwipeControl, OverSwipeStopsAtTheToleranceAndReleasesToTheEnds) {
    auto& c = make({});
    settle(c);
    const Vec2 start = world->screenOf({0, 0});
    engine::InputState::of(world->rt).touchDown(1, start);
    world->step();
    engine::InputState::of(world->rt).touchMove(1, {start.x + 400.0f, start.y});
    world->step();
    // The start limit is 0 and the drag may pass it by 1.0, however far the finger goes. Being
    // stopped there also clears the momentum, so the release cannot fling.
    EXPECT_FLOAT_EQ(cursorX(c), 1.0f);
    EXPECT_EQ(c.GetMomentum(), 0.0f);
    engine::InputState::of(world->rt).touchUp(1, {start.x + 400.0f, start.y});
    // The first step sees the lift and the second lets go of the grip; after that the control
    // travels back inside its limits.
    world->steps(2);
    settle(c);
    EXPECT_EQ(c.GetActiveIndex(), 0);
    EXPECT_FLOAT_EQ(cursorX(c), 0.0f);

    engine::InputState::of(world->rt).touchDown(1, start);
    world->step();
    for (int i = 1; i <= 4; ++i) {
        engine::InputState::of(world->rt).touchMove(1, {start.x - 400.0f * i, start.y});
        world->step();
    }
    // The same tolerance at the other end: -7.5 - 1.0 = -8.5.
    EXPECT_FLOAT_EQ(cursorX(c), -8.5f);
    engine::InputState::of(world->rt).touchUp(1, {start.x - 1600.0f, start.y});
    world->steps(2);
    settle(c);
    EXPECT_EQ(c.GetActiveIndex(), 3);
}

TEST_F(SwipeControl, HintsKeepTravelsInsideTheLimits) {
    auto& c = make({.blocks = 6, .hintMin = 1, .hintMax = 1});
    world->step();
    // Block 0 lies before the first allowed position, so the travel ends at the limit, -2.5.
    // Likewise block 5 would need -12.5 but stops at block 4, at -10.
    c.TravelToBlockIndex(0);
    settle(c);
    EXPECT_FLOAT_EQ(cursorX(c), -2.5f);
    c.TravelToBlockIndex(5);
    settle(c);
    EXPECT_FLOAT_EQ(cursorX(c), -10.0f);
    // Valid indices are 0 to 5; both calls are ignored and start no travel.
    c.TravelToBlockIndex(6);
    c.TravelToBlockIndex(-1);
    EXPECT_TRUE(c.isIdle);
}

TEST_F(SwipeControl, TravelAcceleratesTowardsItsTarget) {
    auto& c = make({});
    settle(c);
    c.TravelToBlockIndex(1);
    world->step(0.1f);
    // c += (t - c) x 7 x 0.1
    EXPECT_NEAR(cursorX(c), -1.75f, 1e-5f);
    world->step(0.1f);
    // The factor has grown from 7 to 7.05 after one step, so the cursor covers a larger share of
    // the remaining distance: -1.75 - 0.75 x 0.705 = -2.27875.
    EXPECT_NEAR(cursorX(c), -1.75f + (-2.5f + 1.75f) * 7.05f * 0.1f, 1e-5f);
}

TEST_F(SwipeControl, SnapPlacesAtOnceAndTheNextStepReleases) {
    auto& c = make({});
    settle(c);
    c.SnapToBlockIndex(3);
    EXPECT_FLOAT_EQ(cursorX(c), -7.5f);
    // Snapping moves the cursor but not the active index, which changes once the release that
    // follows has come to rest.
    EXPECT_EQ(c.GetActiveIndex(), 0);
    world->step();
    settle(c);
    EXPECT_EQ(c.GetActiveIndex(), 3);
    // Four blocks end at index 3, so this call is ignored and the cursor stays where it was.
    c.SnapToBlockIndex(4);
    EXPECT_FLOAT_EQ(cursorX(c), -7.5f);
}

TEST_F(SwipeControl, ScalesByDistance) {
    struct Row {
        clSwipeControl::SCALE_MODE mode;
        float pivotOffset;
        std::vector<float> scales;  // blocks at 0, 2, 4, 4.5, 5; -1 = hidden
    };
    // By default the scale falls from 1 to 0.5 over distances 0 to 4, then to 0 at 5: 4.5 gives
    // 0.25. The border mode keeps 1 up to 4, so 4.5 gives 0.5. The offset of -0.01 adds 0.01 to
    // each distance: 4.01 gives 0.5 - 0.005 = 0.495, and 5.01 is hidden. At exactly 5 a block has
    // scale 0 but stays active.
    const Row rows[] = {
        {clSwipeControl::SCALE_DEFAULT, 0.0f, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {clSwipeControl::SCALE_BORDER, 0.0f, {1.0f, 1.0f, 1.0f, 0.5f, 0.0f}},
        {clSwipeControl::SCALE_DEFAULT, -0.01f, {0.99875f, 0.74875f, 0.495f, 0.245f, -1.0f}},
        {clSwipeControl::SCALE_NONE, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    // Blocks are 0.5 apart with no spacing, so index 9 lies at distance 4.5.
    const int picks[] = {0, 4, 8, 9, 10};
    for (const Row& r : rows) {
        auto& c = make({.blocks = 12, .blockSize = {0.5f, 0.5f}, .spacing = {0, 0}, .configure = [&](clSwipeControl& s) {
                            s.scaleMode = r.mode;
                            s.scalePivotOffset = {r.pivotOffset, 0.0f};
                        }});
        world->step();
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& block = c.blocks[picks[i]]->sceneObject();
            if (r.scales[i] < 0.0f) {
                EXPECT_FALSE(block.activeSelf()) << "block " << picks[i];
                continue;
            }
            EXPECT_TRUE(block.activeSelf());
            EXPECT_NEAR(block.transform().localScale().x, r.scales[i], 1e-5f) << "block " << picks[i];
        }
        if (r.mode != clSwipeControl::SCALE_NONE) {
            EXPECT_FALSE(c.blocks[11]->sceneObject().activeSelf());
        }
    }
}

TEST_F(SwipeControl, EqualScaleDistancesDoNotDivideByZero) {
    // Both distances are 0, so the fade between them has no length. Block 0 lies at distance 0 and
    // keeps its full scale; block 1 at distance 2 is already past the end and hidden.
    auto& c = make({.blocks = 3, .blockSize = {2.0f, 2.0f}, .spacing = {0, 0}, .configure = [](clSwipeControl& s) {
                        s.scaleDownDistance = 0.0f;
                        s.scaleInvisibleDistance = 0.0f;
                    }});
    world->step();
    EXPECT_FLOAT_EQ(c.blocks[0]->transform().localScale().x, 1.0f);
    EXPECT_FALSE(c.blocks[1]->sceneObject().activeSelf());
}

TEST_F(SwipeControl, PostsTouchDownOncePerTouchAndTouchUpOnlyWhenItEndsOver) {
    menutest::Listener& listener = menutest::Listener::make(world->rt);
    auto& c = make({.configure = [](clSwipeControl& s) {
        s.touchEventsEnabled = true;
        s.touchDownNotification = "NTF_DOWN";
        s.touchUpNotification = "NTF_UP";
    }});
    const Vec2 start = world->screenOf({0, 0});
    engine::InputState::of(world->rt).touchDown(1, start);
    // The finger stays down for three steps, yet the touch-down is posted once.
    world->steps(3);
    engine::InputState::of(world->rt).touchUp(1, start);
    world->steps(2);
    EXPECT_EQ(listener.count("NTF_DOWN"), 1);
    EXPECT_EQ(listener.count("NTF_UP"), 1);
    EXPECT_FALSE(listener.heard[0].hasData);
    EXPECT_EQ(listener.heard[0].sender, &c);

    engine::InputState::of(world->rt).touchDown(1, start);
    world->step();
    // The collider is 6 high and reaches up to y = 3, so 4.5 is outside it and the lift there
    // posts no touch-up.
    engine::InputState::of(world->rt).touchMove(1, world->screenOf({0, 4.5f}));
    world->step();
    engine::InputState::of(world->rt).touchUp(1, world->screenOf({0, 4.5f}));
    world->steps(2);
    EXPECT_EQ(listener.count("NTF_DOWN"), 2);
    EXPECT_EQ(listener.count("NTF_UP"), 1);

    engine::InputState::of(world->rt).setDeviceType(engine::DeviceType::Desktop);
    engine::InputState::of(world->rt).mouseMove(start);
    engine::InputState::of(world->rt).mouseButtonEvent(engine::MouseButton::Left, true);
    world->steps(3);
    engine::InputState::of(world->rt).mouseButtonEvent(engine::MouseButton::Left, false);
    world->steps(2);
    EXPECT_EQ(listener.count("NTF_DOWN"), 3);
    EXPECT_EQ(listener.count("NTF_UP"), 1) << "a mouse drag posts no touch-up";
}

TEST_F(SwipeControl, GripIsReleasedTheStepAfterTheFingerLifts) {
    make({});
    const Vec2 start = world->screenOf({0, 0});
    engine::InputState::of(world->rt).touchDown(1, start);
    world->step();
    EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    engine::InputState::of(world->rt).touchUp(1, start);
    world->step();
    // The step that sees the lift still holds the lock. Other input code that asks during that
    // step finds the carousel in charge.
    EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    world->step();
    EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
}

TEST_F(SwipeControl, GrippedDragIgnoresWhatLiesInFront) {
    auto& c = make({.configure = [](clSwipeControl& s) { s.screenToSwipeRatio = 0.02f; }});
    settle(c);
    engine::SceneObject& cover = world->rt.scene().create("Cover");
    cover.transform().setPosition({1.5f, 0, -3});
    cover.addComponent<engine::BoxCollider2D>().size = {1, 1};
    // The touch starts clear of the cover, which spans x from 1 to 2, so the carousel takes the
    // grip. The move then ends under the cover, and the drag has to carry on regardless.
    const Vec2 start = world->screenOf({-1.5f, 0});
    engine::InputState::of(world->rt).touchDown(1, start);
    world->step();
    engine::InputState::of(world->rt).touchMove(1, world->screenOf({1.5f, 0}));
    world->step();
    EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    EXPECT_GT(cursorX(c), 0.0f);
}

TEST_F(SwipeControl, DestroyedHolderReleasesTheLock) {
    auto& c = make({});
    engine::InputState::of(world->rt).touchDown(1, world->screenOf({0, 0}));
    world->step();
    ASSERT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    // c dangles once the object is gone, so the checks after this use the static query alone.
    world->rt.scene().destroy(c.sceneObject());
    world->step();
    EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
    // Asked twice, since the answer has to stay the same after the first query has found the
    // holder gone.
    EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
}

TEST_F(SwipeControl, RatioFollowsTheScreenHeight) {
    // A second world inside the fixture's own one; as a local it is destroyed first, which keeps
    // the nesting order.
    menutest::MenuWorld tall(1152, 1536);
    tall.addMenuManager();
    engine::SceneObject& o = tall.build([](engine::SceneObject& root) {
        root.addComponent<engine::BoxCollider2D>().size = {4, 4};
        root.addComponent<clSwipeControl>().blockSize = {2, 2};
    });
    auto& c = *o.getComponent<clSwipeControl>();
    EXPECT_FLOAT_EQ(c.screenToSwipeRatio, 0.005f);
    c.AppendBlock();
    c.AppendBlock();
    tall.step();
    const Vec2 start = tall.screenOf({0, 0});
    engine::InputState::of(tall.rt).touchDown(1, start);
    tall.step();
    // 100 pixels left x 0.005 = -0.5, well inside the limits of a row of two blocks.
    engine::InputState::of(tall.rt).touchMove(1, {start.x - 100.0f, start.y});
    tall.step();
    EXPECT_NEAR(c.GetCursor()->transform().localPosition().x, -0.5f, 1e-5f);
}

TEST_F(SwipeControl, AppendsBlocksAndReportsBadOnes) {
    auto& c = make({.blocks = 0});
    clSwipeControlBlock* first = c.AppendBlock();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject().name(), "SwipeBlock0");
    EXPECT_EQ(c.AppendBlock()->sceneObject().name(), "SwipeBlock1");

    engine::SceneObject& custom = world->rt.scene().create("Custom");
    custom.addComponent<clSwipeControlBlock>();
    clSwipeControlBlock* added = c.AppendCustomBlock(&custom);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->index, 2);
    EXPECT_EQ(custom.parent(), c.GetCursor());
    // Index 2 x 2.5 = 5. The end limit must follow the new block at once, without a step.
    EXPECT_EQ(added->originalPosition, (Vec3{5.0f, 0, 0}));
    EXPECT_FLOAT_EQ(c.GetCursorMin(), -5.0f);

    engine::LogCapture log;
    EXPECT_EQ(c.AppendCustomBlock(nullptr), nullptr);
    EXPECT_TRUE(log.contains("ERROR: Cannot add a null object to the swipe control!"));
    engine::SceneObject& plain = world->rt.scene().create("Plain");
    EXPECT_EQ(c.AppendCustomBlock(&plain), nullptr);
    EXPECT_TRUE(log.contains("ERROR: Unable to get swipe control block script from object: Plain"));
    EXPECT_EQ(c.blocks.size(), 3u);
}

TEST_F(SwipeControl, InputOffStandsStill) {
    auto& c = make({.configure = [](clSwipeControl& s) { s.isInputEnabled = false; }});
    // -1 is off any block position, so with input on the first step would start a travel to block
    // 0. With input off, neither that travel nor the touch may have an effect.
    c.GetCursor()->transform().setLocalPosition({-1.0f, 0, 0});
    engine::InputState::of(world->rt).touchDown(1, world->screenOf({0, 0}));
    world->steps(5);
    EXPECT_FLOAT_EQ(cursorX(c), -1.0f);
    EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
}

TEST_F(SwipeControl, PoolsTheActiveIndexWhileMoving) {
    auto& c = make({.configure = [](clSwipeControl& s) { s.poolActiveIndex = true; }});
    settle(c);
    c.TravelToBlockIndex(3);
    world->steps(2, 0.02f);
    EXPECT_EQ(c.GetActiveIndex(), 0) << "refreshed only after more than 0.05 s";
    // 3 x 0.02 = 0.06 s passes the 0.05 s interval. By then the cursor is at about -2.7, nearest
    // to block 1 at -2.5, though the travel is still heading for block 3.
    world->step(0.02f);
    EXPECT_EQ(c.GetActiveIndex(), 1);
}

}  // namespace
