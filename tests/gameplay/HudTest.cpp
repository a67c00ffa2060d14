#include "PlayFixture.h"

#include "src/core/clNotificationCenter.h"
#include "src/gameplay/clButton.h"

namespace {

class Hud : public PlayFixture {
protected:
    clHUD& hud() { return *clGameRefs::pHUD.pScript.get(); }
    std::string timeText() { return hud().pTime.pValue->text(); }
    std::string levelText() { return hud().pLevel.pValue->text(); }
};

struct TimeCase {
    float seconds;
    const char* text;
    int number;
};

class HudTime : public Hud, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(HudTime, ShowsSecondsWithTwoDigitsAndTwoDecimals) {
    startLevel(0);
    clGameData::pProperties.pTime = GetParam().seconds;
    hud().mUpdateValues();
    EXPECT_EQ(timeText(), GetParam().text);
    EXPECT_EQ(hud().pTime.pNumber, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Values, HudTime,
                         ::testing::Values(TimeCase{7.25f, "07.25", 7}, TimeCase{5.0f, "05.00", 5},
                                           TimeCase{30.0f, "30.00", 30}, TimeCase{0.004f, "00.00", 0},
                                           TimeCase{12.345678f, "12.35", 12}));

TEST_F(Hud, ShowsTheLevelFromOneToSixteen) {
    startLevel(0);
    EXPECT_EQ(levelText(), "01");
    EXPECT_EQ(hud().pLevel.pNumber, 1);
    clGameData::pProperties.pLevel = 15;
    hud().mUpdateValues();
    EXPECT_EQ(levelText(), "16");
}

TEST(HudLayout, AspectClasses) {
    const std::pair<float, int> cases[] = {{0.75f, 0}, {0.80f, 0}, {0.70f, 0}, {0.665f, 1}, {0.625f, 2},
                                           {0.605f, 3}, {0.585f, 4}, {0.5625f, 5}, {0.5f, 6}, {0.4615f, 6},
                                           {0.45f, 0}, {0.555f, 0}};
    for (auto [aspect, expected] : cases) EXPECT_EQ(clHUD::mAspectClass(aspect), expected) << aspect;
}

TEST_F(Hud, LaysItsLabelsOutForTheScreen) {
    startLevel(0);  // 540 x 960: aspect 0.5625, class 5
    EXPECT_NEAR(hud().pTime.pTransform->position().x, -2.93f, 1e-5);
    EXPECT_NEAR(hud().pTime.pTransform->position().y, 5.15f, 1e-5);
    EXPECT_NEAR(hud().pLevel.pTransform->position().x, 1.68f, 1e-5);
    EXPECT_EQ(hud().pLevel.pTransform->localScale(), engine::Vec3(1, 2, 1));
    EXPECT_EQ(hud().pTime.pValue->filter(), engine::TextureFilter::Point);
    EXPECT_EQ(hud().pTime.pValue->sortingOrder, -1);
    // The pause button sits level with the labels, in the band the play engine leaves alone.
    const engine::Camera* cam = hud().pCamera.get();
    const engine::Vec3 button = cam->worldToScreenPoint(hud().pBtPause.pTransform->position());
    EXPECT_GT(button.y, 960.0f * 5.0f / 6.0f);
}

class PauseListener : public engine::Behaviour {
public:
    int pauses = 0;
    void NTF_PAUSE() { ++pauses; }
    const engine::MessageTable* messages() const override {
        static const engine::MessageTable t{engine::handler("NTF_PAUSE", &PauseListener::NTF_PAUSE)};
        return &t;
    }
};

TEST_F(Hud, PauseButtonPostsOnReleaseOverItself) {
    startLevel(0);
    auto& listener = rt.scene().create("listener").addComponent<PauseListener>();
    clNotificationCenter::AddObserver(&listener, "NTF_PAUSE");
    const engine::Camera* cam = hud().pCamera.get();
    const engine::Vec3 at = cam->worldToScreenPoint(hud().pBtPause.pTransform->position());
    const engine::Vec2 onButton{at.x, at.y};
    const clButton& button = *hud().pBtPause.pScript.get();

    engine::InputState::of(rt).touchDown(0, onButton);
    frame();
    EXPECT_EQ(button.pControl.pState, clButton::enControlState::Down);
    EXPECT_NEAR(button.transform().localScale().x, 1.2f, 1e-5);
    EXPECT_EQ(listener.pauses, 0);
    engine::InputState::of(rt).touchUp(0, onButton);
    frame();
    EXPECT_EQ(listener.pauses, 1);
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-5);
    EXPECT_EQ(piece().pTrack, 0);  // the play engine did not take the tap

    // Pressed, then slid off: no callback, back to its resting scale.
    engine::InputState::of(rt).touchDown(0, onButton);
    frame();
    engine::InputState::of(rt).touchMove(0, {onButton.x - 200.0f, onButton.y});
    frame();
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-5);
    engine::InputState::of(rt).touchUp(0, {onButton.x - 200.0f, onButton.y});
    frame();
    EXPECT_EQ(listener.pauses, 1);

    // A second finger on the button is not looked at.
    engine::InputState::of(rt).touchDown(0, {100, 100});
    engine::InputState::of(rt).touchDown(1, onButton);
    frame();
    EXPECT_EQ(button.pControl.pState, clButton::enControlState::Null);
    engine::InputState::of(rt).touchUp(1, onButton);
    engine::InputState::of(rt).touchUp(0, {100, 100});
    frame();
    EXPECT_EQ(listener.pauses, 1);

    // Paused, the HUD takes no input at all.
    clGameData::pPaused = true;
    tapAt(onButton);
    EXPECT_EQ(listener.pauses, 1);
    clGameData::pPaused = false;
}

}  // namespace
