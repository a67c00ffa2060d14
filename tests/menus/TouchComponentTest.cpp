/*
 * Presses a clMenuTouchComponent with touch and mouse and checks its scale, sound, collider state
 * and the notifications it posts. button() builds one with both notification names and hashes
 * filled in, a Listener records what is posted, and tests move the input and step the world before
 * looking at the result. Press and release are handled during a step, so the number of steps
 * between two events is part of what is tested. Some tests also set shared state such as
 * clGameRefs or the device type, which the component reads.
 */
#include <gtest/gtest.h>

#include "content/managers/ManagerTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics2D.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameDefs.h"
#include "engine/platform/Log.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/clSwipeControl.h"
#include "tests/menus/Listener.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class TouchButton : public ::testing::Test {
protected:
    menutest::MenuWorld world;
    menutest::Listener* listener = nullptr;

    void SetUp() override {
        world.addMenuManager();
        listener = &menutest::Listener::make(world.rt);
    }

    // The 1 x 0.5 collider is doubled by the scale, so a button at (0, 1) covers x from -1 to 1
    // and y from 0.5 to 1.5. The touch points in the tests rely on this.
    clMenuTouchComponent& button(Vec3 at, const std::function<void(clMenuTouchComponent&)>& configure = {}) {
        engine::SceneObject& o = world.build([&](engine::SceneObject& root) {
            root.transform().setPosition(at);
            root.transform().setLocalScale({2, 2, 1});
            root.addComponent<engine::BoxCollider2D>().size = {1.0f, 0.5f};
            auto& b = root.addComponent<clMenuTouchComponent>();
            b.touchEventsEnabled = true;
            b.touchDownNotification = "NTF_DOWN";
            b.touchUpNotification = "NTF_UP";
            b.touchNotificationHash = "7";
            b.touchNotificationHash2 = "second";
            // Runs after the defaults, so a test can clear or replace them before the component
            // starts up.
            if (configure) configure(b);
        }, "Button");
        // One step without input, so that the test's first touch meets a button at rest.
        world.step();
        return *o.getComponent<clMenuTouchComponent>();
    }
    static float scale(const clMenuTouchComponent& b) { return b.transform().localScale().x; }
};

TEST_F(TouchButton, TapOverSeveralStepsPostsDownOnceAndUpOnce) {
    auto& b = button({0, 1, 0});
    world.touchDown({0.2f, 1.1f});
    world.step();
    EXPECT_TRUE(b.IsPressed());
    // Pressed scale is 1.1 times the resting one: 2 x 1.1 = 2.2.
    EXPECT_FLOAT_EQ(scale(b), 2.2f);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].name, "NTF_DOWN");
    EXPECT_TRUE(listener->heard[0].hasData);
    EXPECT_EQ(listener->heard[0].dataStr, "7");
    EXPECT_EQ(listener->heard[0].dataStr2, "second");
    EXPECT_EQ(listener->heard[0].sender, &b);

    world.steps(3);
    EXPECT_EQ(listener->heard.size(), 1u);
    world.touchUp({0.2f, 1.1f});
    // The step that sees the lift posts NTF_UP but leaves the button pressed and enlarged; the
    // next step puts it back without posting again.
    world.step();
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1].name, "NTF_UP");
    EXPECT_EQ(listener->heard[1].dataStr, "7");
    EXPECT_FLOAT_EQ(scale(b), 2.2f);
    world.step();
    EXPECT_FALSE(b.IsPressed());
    EXPECT_FLOAT_EQ(scale(b), 2.0f);
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(TouchButton, PlaysItsSoundOnceAtThePress) {
    content::registerManagerTemplates(world.rt);
    engine::SceneObject* object = world.rt.scene().instantiate("Managers/SoundManager");
    ASSERT_NE(object, nullptr);
    auto* sound = object->getComponent<clSoundManager>();
    sound->pSoundList = engine::AudioClip::loadFolder("Sounds");
    ASSERT_FALSE(sound->pSoundList.empty());
    // The component finds the manager through this global reference, so it has to be set before
    // the press.
    clGameRefs::pSoundManager = sound;
    // pSoundID goes up by one per sound started, so comparing it with this value counts the
    // sounds.
    const int before = sound->pSoundID;
    auto& b = button({0, 1, 0}, [](clMenuTouchComponent& b) { b.touchDownSoundID = clGameDefs::cSOUND_CLICK_TAP; });
    world.touchDown({0, 1});
    world.step();
    EXPECT_EQ(sound->pSoundID, before + 1);
    EXPECT_TRUE(sound->mIsSoundPlaying(clGameDefs::cSOUND_CLICK_TAP));
    world.steps(3);
    world.touchUp({0, 1});
    world.steps(2);
    EXPECT_EQ(sound->pSoundID, before + 1);

    // The sound ID is still set; the flag alone silences the press.
    b.soundOnTouchDown = false;
    world.touchDown({0, 1});
    world.step();
    EXPECT_EQ(sound->pSoundID, before + 1);
}

TEST_F(TouchButton, PressWithoutASoundManagerIsSilent) {
    clGameRefs::pSoundManager = nullptr;
    auto& b = button({0, 1, 0});
    world.touchDown({0, 1});
    world.step();
    EXPECT_TRUE(b.IsPressed());
}

TEST_F(TouchButton, SlidingOffCancelsAndSlidingBackPressesAgain) {
    auto& b = button({0, 1, 0});
    world.touchDown({0, 1});
    world.step();
    // y = 3 is above the button's upper edge at 1.5. Leaving cancels the press without a touch-up,
    // and coming back posts a second touch-down.
    world.touchMove({0, 3});
    world.step();
    EXPECT_FALSE(b.IsPressed());
    EXPECT_FLOAT_EQ(scale(b), 2.0f);
    world.touchMove({0, 1});
    world.step();
    EXPECT_TRUE(b.IsPressed());
    world.touchMove({0, 3});
    world.step();
    world.touchUp({0, 3});
    world.steps(2);
    EXPECT_EQ(listener->count("NTF_DOWN"), 2);
    EXPECT_EQ(listener->count("NTF_UP"), 0);
}

TEST_F(TouchButton, EmptyHashSendsNoDataTable) {
    // The second hash is still set, but without the first one no data is sent at all.
    button({0, 1, 0}, [](clMenuTouchComponent& b) { b.touchNotificationHash.clear(); });
    world.touchDown({0, 1});
    world.step();
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_FALSE(listener->heard[0].hasData);
}

TEST_F(TouchButton, EmptyNamesPostNothing) {
    engine::LogCapture log;
    button({0, 1, 0}, [](clMenuTouchComponent& b) {
        b.touchDownNotification.clear();
        b.touchUpNotification.clear();
    });
    world.touchDown({0, 1});
    world.step();
    world.touchUp({0, 1});
    world.steps(2);
    EXPECT_TRUE(listener->heard.empty());
    // The component has to skip empty names itself; passing one on would log this message.
    EXPECT_FALSE(log.contains("Null name sent to PostNotification."));
}

TEST_F(TouchButton, ColliderInFrontTakesTheTouch) {
    auto& b = button({0, 1, 0});
    engine::SceneObject& cover = world.rt.scene().create("PopupPanel");
    // z = -6 is nearer to the camera than the button at 0, so the cover is hit first.
    cover.transform().setPosition({0, 1, -6});
    cover.addComponent<engine::BoxCollider2D>().size = {3, 3};
    world.touchDown({0, 1});
    world.steps(2);
    EXPECT_FALSE(b.IsPressed());
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(TouchButton, EventsOffStillScalesButPostsNothing) {
    // This switch stops the notifications alone; the press state and its scaling carry on.
    auto& b = button({0, 1, 0}, [](clMenuTouchComponent& b) { b.touchEventsEnabled = false; });
    world.touchDown({0, 1});
    world.step();
    EXPECT_FLOAT_EQ(scale(b), 2.2f);
    world.touchUp({0, 1});
    world.steps(2);
    EXPECT_FLOAT_EQ(scale(b), 2.0f);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(TouchButton, RolloverOffKeepsTheScale) {
    auto& b = button({0, 1, 0}, [](clMenuTouchComponent& b) { b.rolloverEnabled = false; });
    world.touchDown({0, 1});
    world.step();
    EXPECT_TRUE(b.IsPressed());
    EXPECT_FLOAT_EQ(scale(b), 2.0f);
}

TEST_F(TouchButton, EnableDisableRestoreLeavesItDisabled) {
    auto& b = button({0, 1, 0});
    auto* collider = b.getComponent<engine::Collider2D>();
    b.SetInputEnabled(false);
    EXPECT_FALSE(collider->enabled());
    b.SetInputEnabled(true);
    EXPECT_TRUE(collider->enabled());
    // Restoring goes back one change, to the disabled state before the last call, and not to the
    // enabled state the button began with.
    b.RestorePreviousInputState();
    EXPECT_FALSE(b.isInputEnabled);
    EXPECT_FALSE(collider->enabled());
    world.touchDown({0, 1});
    world.steps(2);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(TouchButton, CreatedDisabledSwitchesItsColliderOff) {
    auto& b = button({0, 1, 0}, [](clMenuTouchComponent& b) { b.isInputEnabled = false; });
    EXPECT_FALSE(b.getComponent<engine::Collider2D>()->enabled());
    // No other state was set before, so restoring must not switch the button on.
    b.RestorePreviousInputState();
    EXPECT_FALSE(b.isInputEnabled);
}

TEST_F(TouchButton, CarouselGripFreezesThePressedButtonUntilReleased) {
    // Covers y from -3 to -1, clear of the button, so the finger has to leave one to reach the
    // other.
    engine::SceneObject& carousel = world.build([](engine::SceneObject& root) {
        root.transform().setPosition({0, -2, 0});
        root.addComponent<engine::BoxCollider2D>().size = {4, 2};
        root.addComponent<clSwipeControl>();
    });
    ASSERT_NE(carousel.getComponent<clSwipeControl>(), nullptr);
    auto& b = button({0, 1, 0});
    world.touchDown({0, 1});
    world.step();
    ASSERT_TRUE(b.IsPressed());
    // Without a carousel this slide would cancel the press. Here the carousel takes the grip in
    // the same step, and the button keeps its state for as long as the lock is held.
    world.touchMove({0, -2});
    world.step();
    EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    EXPECT_TRUE(b.IsPressed());
    EXPECT_FLOAT_EQ(scale(b), 2.2f);
    world.touchMove({0, 1});
    world.step();
    EXPECT_TRUE(b.IsPressed()) << "the grip holds while the finger passes over the button";
    world.touchMove({0, -2});
    world.step();
    world.touchUp({0, -2});
    world.step();
    EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    EXPECT_TRUE(b.IsPressed());
    // The lock goes one step after the lift, and the button then returns to rest without posting a
    // touch-up.
    world.step();
    EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
    EXPECT_FALSE(b.IsPressed());
    EXPECT_FLOAT_EQ(scale(b), 2.0f);
    EXPECT_EQ(listener->count("NTF_UP"), 0);
}

TEST_F(TouchButton, MouseReleasePostsTouchUpAfterLeavingThePressedState) {
    engine::InputState::of(world.rt).setDeviceType(engine::DeviceType::Desktop);
    auto& b = button({0, 1, 0}, [](clMenuTouchComponent& b) { b.touchNotificationHash.clear(); });
    engine::InputState::of(world.rt).mouseMove(world.screenOf({0, 1}));
    engine::InputState::of(world.rt).mouseButtonEvent(engine::MouseButton::Left, true);
    world.step();
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(listener->count("NTF_DOWN"), 1);
    engine::InputState::of(world.rt).mouseButtonEvent(engine::MouseButton::Left, false);
    // Unlike a finger lift, a mouse release posts and leaves the pressed state in the same step.
    world.step();
    EXPECT_FALSE(b.IsPressed());
    EXPECT_EQ(listener->count("NTF_UP"), 1);

    // Slid off while held: the last point seen still lies on the button.
    engine::InputState::of(world.rt).mouseButtonEvent(engine::MouseButton::Left, true);
    world.step();
    // (3, 3) is off the button, yet leaving it with the mouse button held posts a touch-up, where
    // a finger would just cancel.
    engine::InputState::of(world.rt).mouseMove(world.screenOf({3, 3}));
    world.step();
    EXPECT_EQ(listener->count("NTF_UP"), 2);
}

TEST_F(TouchButton, DebugTouchUpPostsOnDesktopOnly) {
    auto& b = button({0, 1, 0});
    b.debugTouchUp = true;
    world.step();
    EXPECT_TRUE(listener->heard.empty());
    // The request is kept, not dropped, on a touch device; it is served and cleared once the
    // device type is desktop.
    EXPECT_TRUE(b.debugTouchUp);
    engine::InputState::of(world.rt).setDeviceType(engine::DeviceType::Desktop);
    world.step();
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].name, "NTF_UP");
    EXPECT_EQ(listener->heard[0].dataStr, "7");
    EXPECT_FALSE(b.debugTouchUp);
}

TEST_F(TouchButton, GameCameraAndMissingCamera) {
    engine::SceneObject& gameCamera = world.rt.scene().create("MainCamera");
    // The camera is shifted by 20 in x, so the screen point the menu shows at (0, 1) falls on (20,
    // 1), where the button is.
    gameCamera.transform().setPosition({20, 0, -10});
    gameCamera.addComponent<engine::Camera>().orthographicSize = 5.12f;
    clGameRefs::pMainCamera.pObject = &gameCamera;
    auto& b = button({20, 1, 0}, [](clMenuTouchComponent& b) { b.useGameCamera = true; });
    engine::InputState::of(world.rt).touchDown(1, world.screenOf({0, 1}));
    world.step();
    EXPECT_TRUE(b.IsPressed());

    clGameRefs::pMainCamera = {};
    // Must exist before the button is built, because the error is logged while it is being set up.
    engine::LogCapture log;
    auto& blind = button({0, -3, 0}, [](clMenuTouchComponent& b) { b.useGameCamera = true; });
    EXPECT_TRUE(log.contains("ERROR: No Menu Camera Found!"));
    // Finger 2, as finger 1 is still down from the first half.
    world.touchDown({0, -3}, 2);
    world.steps(2);
    EXPECT_FALSE(blind.IsPressed());
}

}  // namespace
