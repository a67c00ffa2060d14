#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

using namespace engine;

namespace {

// An overlay that claims the bottom strip of a 100 x 200 screen in every frame while `showing`.
class Overlay : public Behaviour {
public:
    bool showing = true;
    void guiPass() override {
        if (showing) Input::claimArea({0.0f, 0.0f, 100.0f, 20.0f});
    }
};

class InputClaims : public ::testing::Test {
protected:
    Runtime rt;
    InputState& in = InputState::of(rt);
    Overlay& overlay = rt.scene().create("Overlay").addComponent<Overlay>();

    void SetUp() override {
        Screen::of(rt).setSize(100, 200);
        frame();  // the overlay's first claim, in force from the next frame
    }
    void frame() { rt.step(1.0f / 60.0f); }
};

struct PressCase {
    Vec2 at;
    bool claimed;
};

class ClaimedPlaces : public InputClaims, public ::testing::WithParamInterface<PressCase> {};

// A touch belongs to whoever owns the place where it begins, for its whole life.
TEST_P(ClaimedPlaces, ATouchGoesWhereItBegins) {
    in.touchDown(1, GetParam().at);
    frame();
    const auto& mine = GetParam().claimed ? Input::claimedTouches() : Input::touches();
    const auto& other = GetParam().claimed ? Input::touches() : Input::claimedTouches();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].phase, TouchPhase::Began);
    EXPECT_TRUE(other.empty());
    in.touchMove(1, {50.0f, 100.0f});  // across the edge of the claim
    frame();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].phase, TouchPhase::Moved);
    overlay.showing = false;
    frame();
    in.touchUp(1, {50.0f, 100.0f});
    frame();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(other.empty());
}

INSTANTIATE_TEST_SUITE_P(Places, ClaimedPlaces,
                         ::testing::Values(PressCase{{50.0f, 10.0f}, true}, PressCase{{0.0f, 0.0f}, true},
                                           PressCase{{99.5f, 19.5f}, true}, PressCase{{50.0f, 20.0f}, false},
                                           PressCase{{50.0f, 150.0f}, false}));

// A claim lasts one frame: once the overlay stops claiming, the next touch there is the game's.
TEST_F(InputClaims, AClaimLapsesWhenTheOverlayStopsMakingIt) {
    overlay.showing = false;
    frame();
    in.touchDown(2, {50.0f, 10.0f});
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::claimedTouches().empty());
}

// A claimed mouse press hides its down, hold and release from the game, "Fire1" included; the
// release follows the press even when it happens elsewhere.
TEST_F(InputClaims, AClaimedMousePressIsTheOverlaysToItsRelease) {
    in.mouseMove({50.0f, 10.0f});
    in.mouseButtonEvent(MouseButton::Left, true);
    frame();
    EXPECT_FALSE(Input::mouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(Input::buttonDown("Fire1"));
    EXPECT_TRUE(Input::claimedMouseButtonDown(MouseButton::Left));
    in.mouseMove({50.0f, 150.0f});
    frame();
    EXPECT_FALSE(Input::mouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::claimedMouseButton(MouseButton::Left));
    in.mouseButtonEvent(MouseButton::Left, false);
    frame();
    EXPECT_FALSE(Input::mouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(Input::claimedMouseButtonUp(MouseButton::Left));

    in.mouseButtonEvent(MouseButton::Left, true);  // at (50, 150): the game's
    in.mouseButtonEvent(MouseButton::Left, false);
    frame();
    EXPECT_TRUE(Input::mouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::mouseButton(MouseButton::Left));
    EXPECT_FALSE(Input::claimedMouseButtonDown(MouseButton::Left));
}

}  // namespace
