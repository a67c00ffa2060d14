/*
 * Checks how touch, mouse and key events turn into state that holds for one frame at a time.
 * Events go into the InputState and show up in Input's queries after the next step of the runtime,
 * so the tests send events, run a frame and then read.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

using namespace engine;

namespace {

class InputFrames : public ::testing::Test {
protected:
    Runtime rt;
    InputState& in = InputState::of(rt);
    void frame() { rt.step(1.0f / 60.0f); }
    TouchPhase phase0() const { return Input::touch(0).phase; }
};

TEST_F(InputFrames, TouchRunsThroughItsPhasesFrameByFrame) {
    in.touchDown(3, {10, 20});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).id, 3);
    EXPECT_EQ(phase0(), TouchPhase::Began);
    frame();
    EXPECT_EQ(phase0(), TouchPhase::Stationary);
    in.touchMove(3, {15, 25});
    frame();
    EXPECT_EQ(phase0(), TouchPhase::Moved);
    EXPECT_EQ(Input::touch(0).position, Vec2(15, 25));
    in.touchUp(3, {16, 26});
    frame();
    EXPECT_EQ(phase0(), TouchPhase::Ended);
    // The release carries its own position, and the touch stays listed for this one frame before
    // it leaves.
    EXPECT_EQ(Input::touch(0).position, Vec2(16, 26));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch shows one phase per frame, so the release of touch 0 is held over to the second frame.
// Touch 1 was sent after that release and keeps its place behind it, so it also begins in the
// second frame.
TEST_F(InputFrames, ATapBetweenTwoFramesIsSeenBeganThenEnded) {
    in.touchDown(0, {5, 5});
    in.touchUp(0, {5, 5});
    in.touchDown(1, {7, 7});  // waits behind the held-back end
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(phase0(), TouchPhase::Began);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(phase0(), TouchPhase::Ended);
    EXPECT_EQ(Input::touch(1).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The index is a place in the current list, not the id: with touch 0 gone, touch 1 moves to
    // the front.
    EXPECT_EQ(Input::touch(0).id, 1);
}

TEST_F(InputFrames, CancelledTouchLeavesAfterOneFrame) {
    in.touchDown(0, {1, 1});
    frame();
    in.touchCancel(0);
    frame();
    EXPECT_EQ(phase0(), TouchPhase::Canceled);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, MouseButtonsAndNamedButtons) {
    in.mouseMove({100, 200});
    in.mouseButtonEvent(MouseButton::Left, true);
    frame();
    EXPECT_TRUE(Input::mouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::mouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::button("Fire1"));
    // The left mouse button drives both "Fire1" and "Track", while left control drives only
    // "Fire1".
    EXPECT_TRUE(Input::buttonDown("Track"));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
    frame();
    EXPECT_FALSE(Input::mouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::button("Track"));
    in.mouseButtonEvent(MouseButton::Left, false);
    frame();
    EXPECT_TRUE(Input::mouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::button("Fire1"));
    EXPECT_TRUE(Input::buttonUp("Fire1"));
    // An unknown name reads as not pressed.
    EXPECT_FALSE(Input::button("NoSuchButton"));
}

TEST_F(InputFrames, KeysGoDownOnceAndFire1FollowsLeftControl) {
    in.keyEvent(Key::LeftControl, true);
    frame();
    EXPECT_TRUE(Input::keyDown(Key::LeftControl));
    EXPECT_TRUE(Input::buttonDown("Fire1"));
    EXPECT_FALSE(Input::button("Track"));
    in.keyEvent(Key::LeftControl, true);  // key repeat
    frame();
    // A repeated press of a key already held is no new press: keyDown stays false while key stays
    // true.
    EXPECT_FALSE(Input::keyDown(Key::LeftControl));
    EXPECT_TRUE(Input::key(Key::LeftControl));
    in.keyEvent(Key::LeftControl, false);
    frame();
    EXPECT_FALSE(Input::key(Key::LeftControl));
    EXPECT_TRUE(Input::buttonUp("Fire1"));
}

TEST_F(InputFrames, DeviceTypeAndScreenSize) {
    EXPECT_EQ(Input::deviceType(), DeviceType::Handheld);
    in.setDeviceType(DeviceType::Desktop);
    // Unlike events, the device type and screen size can be read back without running a frame.
    Screen::of(rt).setSize(540, 960);
    EXPECT_EQ(Input::deviceType(), DeviceType::Desktop);
    EXPECT_EQ(Input::screenWidth(), 540);
    EXPECT_EQ(Input::screenHeight(), 960);
}

}  // namespace
