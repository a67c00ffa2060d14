/*
 * Checks the in-game HUD from its text to its place on the screen. The first tests start a level
 * on the play fixture, change the static game data and read the labels back, or feed touches and
 * count the pause messages that reach an observer. TopBand instead builds a drawing runtime with
 * just the main camera and the HUD, and measures the rendered pixels of each label against the
 * pause button's projected collider. Input and colour changes take effect through a frame step, so
 * each is set first, then stepped, then looked at.
 */
#include "PlayFixture.h"

#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/physics/Physics2D.h"
#include "src/core/clNotificationCenter.h"
#include "src/gameplay/clButton.h"

namespace {

class Hud : public PlayFixture {
protected:
    // Dereferenced without a check, so the HUD must already be in clGameRefs; the tests on this
    // fixture call startLevel(0) before they use it.
    clHUD& hud() { return *clGameRefs::pHUD.pScript.get(); }
    std::string timeText() { return hud().pTime.pValue->text(); }
    std::string levelText() { return hud().pLevel.pValue->text(); }
};

struct TimeCase {
    float seconds;
    const char* text;
    int number;
};

// Hud is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class HudTime : public Hud, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(HudTime, ShowsSecondsWithTwoDigitsAndTwoDecimals) {
    startLevel(0);
    // No frame runs between setting the time and reading the label, so the game clock cannot move
    // the value under test.
    clGameData::pProperties.pTime = GetParam().seconds;
    hud().mUpdateValues();
    EXPECT_EQ(timeText(), GetParam().text);
    EXPECT_EQ(hud().pTime.pNumber, GetParam().number);
}

// The text is rounded while the number drops the fraction: 12.345678 shows as 12.35 and counts as
// 12. At 0.004 both are zero.
INSTANTIATE_TEST_SUITE_P(Values, HudTime,
                         ::testing::Values(TimeCase{7.25f, "07.25", 7}, TimeCase{5.0f, "05.00", 5},
                                           TimeCase{30.0f, "30.00", 30}, TimeCase{0.004f, "00.00", 0},
                                           TimeCase{12.345678f, "12.35", 12}));

TEST_F(Hud, ShowsTheLevelFromOneToSixteen) {
    startLevel(0);
    EXPECT_EQ(levelText(), "01");
    EXPECT_EQ(hud().pLevel.pNumber, 1);
    // The stored level counts from 0, so 15 is the sixteenth and last.
    clGameData::pProperties.pLevel = 15;
    hud().mUpdateValues();
    EXPECT_EQ(levelText(), "16");
}

TEST(HudLayout, AspectClasses) {
    // Class 0 is also the answer outside the bands: 0.555 lies between 0.5 (class 6) and 0.5625
    // (class 5) and still gets 0, as does 0.45.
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

// Counts the pause messages. The notification is found by its name in the message table, so the
// string there must match the one given to AddObserver; the table is static because a pointer to
// it is handed out.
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

    // The touch is only recorded here; the button reacts in the frame step that follows. Pressing
    // enlarges it to 1.2 and posts nothing, and the message comes with the release.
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
    // The finger is still down here: leaving the button is enough to restore its scale, before the
    // release.
    engine::InputState::of(rt).touchMove(0, {onButton.x - 200.0f, onButton.y});
    frame();
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-5);
    engine::InputState::of(rt).touchUp(0, {onButton.x - 200.0f, onButton.y});
    frame();
    EXPECT_EQ(listener.pauses, 1);

    // A second finger on the button is not looked at.
    engine::InputState::of(rt).touchDown(0, {100, 100});
    // Finger 0 rests elsewhere, so a button that looked at every touch would go to Down on finger
    // 1.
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

// The top band, at every supported aspect and at 21:9 phones (0.43): the pause button lies
// wholly inside it, pressed or not (the control box takes touches only below it), the time and
// the level number are drawn wholly on the screen, and the number keeps clear of the button.
struct Screen {
    int width, height;
};
// gtest finds this by argument lookup and prints a failing parameter as, say, 430x1000 instead of
// raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// Starts inside out, so the first light pixel sets all four sides through min and max. With no
// pixel found, right stays -1 and any() is false, which is also what a failed screen read gives.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool any() const { return right >= 0; }
};

class TopBand : public ::testing::TestWithParam<Screen> {
protected:
    // The static game state is cleared before anything is built, and level and time are set before
    // the HUD exists, so its first frame already shows them. If an ASSERT fails here, gtest skips
    // the test body but still runs TearDown, which turns the log back on.
    void SetUp() override {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Log::setQuiet(true);
        const Screen s = GetParam();
        ASSERT_TRUE(engine::installStages(rt, {.draw = true, .width = s.width, .height = s.height}));
        content::registerAll(rt);
        engine::Screen::of(rt).setSize(s.width, s.height);
        rt.scene().instantiate(content::kMainCameraTemplate);
        clGameData::pProperties.pLevel = 15;     // "16"
        clGameData::pProperties.pTime = 28.88f;  // wide digits
        engine::SceneObject* h = rt.scene().instantiate("HUD");
        ASSERT_NE(h, nullptr);
        clGameRefs::pHUD.mAssign(*h);
        rt.step(1.0f / 60.0f);
        hud().pBtPause.pRenderer->color.a = 0.0f;  // only the labels are drawn
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
    }
    clHUD& hud() { return *clGameRefs::pHUD.pScript.get(); }

    // Where a label's light pixels lie when it is drawn alone (picture pixels, origin top-left).
    Ink inkOf(clHUD::clEntry& shown, clHUD::clEntry& hidden) {
        // The picture comes from the frame step, so both alphas must be set before it. Setting the
        // shown label back to 1 matters as well: the second measurement shows the label that the
        // first one hid.
        hidden.pValue->color.a = 0.0f;
        shown.pValue->color.a = 1.0f;
        rt.step(1.0f / 60.0f);
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        Ink ink;
        if (!engine::readScreen(rt, px, w, h)) return ink;
        // A pixel counts as light when its green byte is over 128: 0xFF404040 has green 64 and is
        // passed over.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((px[static_cast<size_t>(y * w + x)] >> 8 & 0xFF) > 128) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }

    // The pause button's collider on the screen at a scale (pixels, origin bottom-left).
    engine::Rect buttonOnScreen(float scale) {
        // The scale is applied to the collider's size by calculation and the transform is left
        // alone, so the pressed button can be measured without a touch. Opposite corners go
        // through the camera, which gives the rectangle in pixels.
        const engine::Transform& t = *hud().pBtPause.pTransform.get();
        const engine::Vec2 size = t.sceneObject().getComponent<engine::BoxCollider2D>()->size;
        const engine::Camera& camera = *hud().pCamera.get();
        const engine::Vec3 centre = t.position();
        const engine::Vec3 low = camera.worldToScreenPoint(
            {centre.x - 0.5f * size.x * scale, centre.y - 0.5f * size.y * scale, centre.z});
        const engine::Vec3 high = camera.worldToScreenPoint(
            {centre.x + 0.5f * size.x * scale, centre.y + 0.5f * size.y * scale, centre.z});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    engine::Runtime rt;
};

TEST_P(TopBand, PauseButtonInTheBandAndLabelsOnScreenClearOfIt) {
    const Screen s = GetParam();
    // For 540 x 960 this is 800, counted from the bottom of the screen. The labels' rows count
    // from the top, so the same line is height / 6 = 160 for them further down.
    const float bandBottom = static_cast<float>(s.height) * 5.0f / 6.0f;
    for (float scale : {1.0f, 1.2f}) {  // resting and pressed
        const engine::Rect b = buttonOnScreen(scale);
        EXPECT_GT(b.y, bandBottom) << "scale " << scale;
        EXPECT_LE(b.y + b.height, static_cast<float>(s.height)) << "scale " << scale;
        EXPECT_GE(b.x, 0.0f) << "scale " << scale;
        EXPECT_LE(b.x + b.width, static_cast<float>(s.width)) << "scale " << scale;
    }
    const Ink time = inkOf(hud().pTime, hud().pLevel);
    const Ink level = inkOf(hud().pLevel, hud().pTime);
    ASSERT_TRUE(time.any());
    ASSERT_TRUE(level.any());
    for (const Ink& ink : {time, level}) {
        // Strict limits leave at least one blank column or row at the edge; ink on the very edge
        // could be a digit that is cut off.
        EXPECT_GT(ink.left, 0);
        EXPECT_LT(ink.right, s.width - 1);
        EXPECT_GT(ink.top, 0);
        EXPECT_LT(static_cast<float>(ink.bottom), static_cast<float>(s.height) / 6.0f);
    }
    EXPECT_LT(time.right, level.left);
    // The pressed button reaches furthest left, so the gap of more than two pixels is measured
    // against it. Both x values grow to the right and can be compared, although their y axes run
    // opposite ways.
    const engine::Rect pressed = buttonOnScreen(1.2f);
    EXPECT_LT(static_cast<float>(level.right) + 2.0f, pressed.x);
}

// 450 x 1000 and 555 x 1000 are the two aspects that HudLayout expects in class 0 for lying
// outside the bands, so the fallback layout is measured too.
INSTANTIATE_TEST_SUITE_P(Aspects, TopBand,
                         ::testing::Values(Screen{430, 1000}, Screen{450, 1000}, Screen{600, 1300}, Screen{500, 1000},
                                           Screen{550, 1000}, Screen{555, 1000}, Screen{540, 960}, Screen{570, 1000},
                                           Screen{580, 1000}, Screen{600, 1000}, Screen{610, 1000}, Screen{600, 960},
                                           Screen{640, 1000}, Screen{660, 1000}, Screen{640, 960}, Screen{680, 1000},
                                           Screen{700, 1000}, Screen{768, 1024}));

}  // namespace
