/*
 * Queues synthetic SDL events, runs them through an EventPump and checks what Input then reports
 * for handheld and desktop devices. Each test chooses the device with use(), queues events with
 * the static push functions and calls frame(), after which the assertions read the state of that
 * one frame. Events queued together therefore land in the same frame, and a phase that should
 * follow needs another frame(). Positions are pushed with y counted down from the top and read
 * back with y counted up from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/host/EventPump.h"
#include "engine/host/Stages.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// A 200 x 100 screen; synthetic SDL events go through the pump into the input, one frame each.
class Pumped : public ::testing::Test {
protected:
    void SetUp() override { installStages(rt, {.width = 200, .height = 100}); }
    // Needs use() first, since pump is null until then. Pumping comes before the step so that the
    // step already works on the queued events.
    void frame() {
        pump->pump();
        rt.step(0.016f);
    }
    // When a pump exists already, the new one is built before the old one is destroyed.
    void use(DeviceType d) { pump = std::make_unique<EventPump>(rt, d); }
    Runtime rt;
    // Declared after rt so that it is destroyed first; it is built on that Runtime.
    std::unique_ptr<EventPump> pump;
};

TEST_F(Pumped, HandheldTurnsTheLeftButtonIntoTouchZeroAndSilencesTheMouse) {
    use(DeviceType::Handheld);
    EXPECT_EQ(Input::deviceType(), DeviceType::Handheld);
    EventPump::pushMouseMotion(20, 30);
    EventPump::pushMouseButton(20, 30, true);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).id, 0);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::touch(0).position, (Vec2{20, 70}));  // origin bottom-left
    EXPECT_FALSE(Input::mouseButton(MouseButton::Left));
    EXPECT_FALSE(Input::button("Fire1"));
    frame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
    EventPump::pushMouseMotion(50, 40);
    frame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::touch(0).position, (Vec2{50, 60}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{0, 0}));
    // The release carries its own position: no motion to x = 60 was pushed, yet the touch ends
    // there.
    EventPump::pushMouseButton(60, 40, false);
    frame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touch(0).position, (Vec2{60, 60}));
    EventPump::pushMouseMotion(70, 40);  // moving without the button is no touch
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Pumped, AQuickClickIsSeenAsBeganThenEnded) {
    use(DeviceType::Handheld);
    EventPump::pushMouseButton(10, 10, true);
    EventPump::pushMouseButton(10, 10, false);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    // Nothing is pushed before this frame; the Ended phase comes from the release queued with the
    // press, held back so that both phases can be seen.
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
}

TEST_F(Pumped, DesktopLeavesTheMouseAsItIs) {
    use(DeviceType::Desktop);
    EventPump::pushMouseMotion(20, 30);
    EventPump::pushMouseButton(20, 30, true);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::mouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::buttonDown("Fire1"));
    EXPECT_TRUE(Input::button("Track"));
    EXPECT_EQ(Input::mousePosition(), (Vec2{20, 70}));
    EventPump::pushMouseButton(25, 30, false);
    frame();
    EXPECT_TRUE(Input::mouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::button("Track"));
}

TEST_F(Pumped, FingersAreTouchesInBothDeviceTypes) {
    // Both rounds share one Runtime, so the first has to end with no touches left, or the counts
    // and ids of the second would be off.
    for (DeviceType d : {DeviceType::Handheld, DeviceType::Desktop}) {
        use(d);
        // The finger ids 7 and 9 come out as touches 0 and 1. SDL carries finger positions as
        // fractions of the window, hence the tolerance below; y = 25 of 100 reads as 75.
        EventPump::pushFinger(TouchPhase::Began, 7, 100, 25, 200, 100);
        EventPump::pushFinger(TouchPhase::Began, 9, 10, 90, 200, 100);
        frame();
        ASSERT_EQ(Input::touchCount(), 2);
        EXPECT_EQ(Input::touch(0).id, 0);
        EXPECT_EQ(Input::touch(1).id, 1);
        EXPECT_NEAR(Input::touch(0).position.x, 100, 1e-3);
        EXPECT_NEAR(Input::touch(0).position.y, 75, 1e-3);
        EventPump::pushFinger(TouchPhase::Moved, 9, 20, 90, 200, 100);
        EventPump::pushFinger(TouchPhase::Ended, 7, 100, 25, 200, 100);
        frame();
        EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
        EXPECT_EQ(Input::touch(1).phase, TouchPhase::Moved);
        EventPump::pushFinger(TouchPhase::Ended, 9, 20, 90, 200, 100);
        // An ended touch is still listed in the frame that reports its end, so a second frame must
        // pass before the count is zero.
        frame();
        frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(Pumped, KeysByNameAndTheWaysToQuit) {
    use(DeviceType::Desktop);
    EXPECT_TRUE(EventPump::pushKey("Left Ctrl", true));
    EXPECT_FALSE(EventPump::pushKey("No Such Key", true));
    frame();
    EXPECT_TRUE(Input::keyDown(Key::LeftControl));
    EXPECT_TRUE(Input::buttonDown("Fire1"));
    EXPECT_FALSE(rt.quitRequested());
    pump->escapeQuits = false;
    EventPump::pushKey("Escape", true);
    frame();
    EXPECT_TRUE(Input::keyDown(Key::Escape));
    EXPECT_FALSE(rt.quitRequested());
    pump->escapeQuits = true;
    // Escape is still held from the step before; releasing it first makes the next push a new
    // press.
    EventPump::pushKey("Escape", false);
    EventPump::pushKey("Escape", true);
    frame();
    EXPECT_TRUE(rt.quitRequested());
}

TEST_F(Pumped, ClosingTheWindowQuits) {
    use(DeviceType::Handheld);
    EventPump::pushWindowClose();
    frame();
    EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
