/*
 * Checks full-screen colour fades through their one static call, which both starts a fade and
 * polls it. mFade returns true while the fade at a depth runs and false once it has ended, and a
 * call with another begin or end restarts it. Frame steps advance the alpha and draw the veils;
 * the fader object appears with the first fade and leaves the scene in a frame step that finds no
 * fade. Colour lives in cached textures, alpha in the GUI tint, so the tests check the two apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/host/Stages.h"
#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"
#include "src/core/clScreenFader.h"

using namespace engine;

namespace {

constexpr int cDEPTH = -10;
const Color cBLACK{0, 0, 0, 1};

class ScreenFader : public ::testing::Test {
protected:
    void SetUp() override { installStages(rt, {}); }
    Runtime rt;

    // Looks the fader up in the scene by name and returns null when there is none, so asking does
    // not create one and its absence can be tested.
    clScreenFader* fader() {
        SceneObject* o = rt.scene().find(clScreenFader::cOBJECT_NAME);
        return o ? o->getComponent<clScreenFader>() : nullptr;
    }
    // A fade is identified by its depth. The result points into the fader's own list, so it is
    // fetched again after calls that may add or remove fades.
    const clScreenFader::stFade* fadeAt(int depth) {
        if (!fader()) return nullptr;
        for (const auto& f : fader()->mGetFadeList())
            if (f.pGUI.pDepth == depth) return &f;
        return nullptr;
    }
    // Dereferences the lookup without a check, so a fade must exist at that depth.
    float current(int depth = cDEPTH) { return fadeAt(depth)->pGUI.pAlpha.pCurrent; }
    std::vector<Gui::Command> drawnTextures() {
        std::vector<Gui::Command> out;
        for (const auto& c : Gui::lastFrame())
            if (c.kind == Gui::Command::Kind::Texture) out.push_back(c);
        return out;
    }
};

// A fade from 1 to 0 over one second loses 0.25 per step. The same call is repeated after each
// frame, returns true at 0.75, 0.5 and 0.25, and returns false at 0.
TEST_F(ScreenFader, FadeFromBlackPolledToItsEndWithKill) {
    EXPECT_EQ(fader(), nullptr);
    EXPECT_TRUE(clScreenFader::mFade(cDEPTH, cBLACK, 1, 0, 1, true));
    ASSERT_NE(fadeAt(cDEPTH), nullptr);
    EXPECT_EQ(current(), 1.0f);

    // Frame by frame: what the caller hears, and the alpha the fade shows after that frame.
    const std::vector<float> alphaAfterFrame{0.75f, 0.5f, 0.25f, 0.0f};
    for (float alpha : alphaAfterFrame) {
        rt.step(0.25f);
        EXPECT_FLOAT_EQ(current(), alpha);
        const bool running = clScreenFader::mFade(cDEPTH, cBLACK, 1, 0, 1, true);
        EXPECT_EQ(running, alpha > 0.0f) << alpha;
    }
    // The false came once, and took the fade with it.
    EXPECT_EQ(fadeAt(cDEPTH), nullptr);
    // The fader outlives its last fade until this step, in which it finds its list empty.
    rt.step(0.25f);
    EXPECT_EQ(fader(), nullptr) << "the fader removes itself once it has no fade";

    EXPECT_TRUE(clScreenFader::mFade(cDEPTH, cBLACK, 1, 0, 1, true));
    ASSERT_NE(fader(), nullptr);
    // The new fader begins with its own texture list, which holds one texture again.
    EXPECT_EQ(fader()->mGetTextureList().size(), 1u);
}

TEST_F(ScreenFader, FadeToBlackWithoutKillStaysUntilRestartedOrKilled) {
    EXPECT_TRUE(clScreenFader::mFade(cDEPTH, cBLACK, 0, 1, 0.5f, false));
    rt.step(0.25f);
    EXPECT_TRUE(clScreenFader::mFade(cDEPTH, cBLACK, 0, 1, 0.5f, false));
    rt.step(0.25f);
    // Without the kill argument a finished fade stays: each poll returns false and the screen
    // remains fully covered at alpha 1.
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_FALSE(clScreenFader::mFade(cDEPTH, cBLACK, 0, 1, 0.5f, false));
        rt.step(0.25f);
        ASSERT_NE(fadeAt(cDEPTH), nullptr);
        EXPECT_EQ(current(), 1.0f);
        ASSERT_EQ(drawnTextures().size(), 1u);
        EXPECT_EQ(drawnTextures()[0].tint.a, 1.0f);
    }

    // The next fade from black restarts this one: its alpha then runs from the new begin.
    EXPECT_TRUE(clScreenFader::mFade(cDEPTH, cBLACK, 1, 0, 1, true));
    EXPECT_EQ(fadeAt(cDEPTH)->pSate, clScreenFader::enFadeState::Fading);
    // A restart sets the elapsed time back to 0, so the next 0.25 step gives 0.75 whatever the
    // earlier fade had reached.
    EXPECT_EQ(fadeAt(cDEPTH)->pTime, 0.0f);
    rt.step(0.25f);
    EXPECT_FLOAT_EQ(current(), 0.75f);

    clScreenFader::mFadeKill(cDEPTH);
    EXPECT_EQ(fadeAt(cDEPTH), nullptr);
    rt.step(0.25f);
    EXPECT_EQ(fader(), nullptr);
}

TEST_F(ScreenFader, ARestartKeepsTheFirstColour) {
    const Color red{1, 0, 0, 1};
    clScreenFader::mFade(cDEPTH, red, 0, 1, 1, false);
    const auto firstTexture = fadeAt(cDEPTH)->pTexture;
    rt.step(0.25f);
    const float before = current();
    // Begin and end differ from the running fade, so this restarts it. The blue is ignored: the
    // fade keeps its red texture and none is added.
    EXPECT_TRUE(clScreenFader::mFade(cDEPTH, Color{0, 0, 1, 1}, 1, 0, 1, false));
    EXPECT_EQ(fadeAt(cDEPTH)->pTexture, firstTexture);
    EXPECT_EQ(fader()->mGetTextureList().size(), 1u);
    // Until the next frame step the alpha stays where it was.
    EXPECT_EQ(current(), before);
    // Same begin and end while running: nothing restarts, the colour argument is ignored.
    EXPECT_TRUE(clScreenFader::mFade(cDEPTH, Color{0, 1, 0, 1}, 1, 0, 1, false));
    EXPECT_EQ(fadeAt(cDEPTH)->pTexture, firstTexture);
}

// With a frame time of 0 each step counts as 0.016 seconds, so a one-second fade from 1 stands at
// about 0.952 after three frames, and a fade still ends while the game is paused.
TEST_F(ScreenFader, FadesAdvanceByAFixedStepWhileTimeStandsStill) {
    Time::setTimeScale(0.0f);
    clScreenFader::mFade(cDEPTH, cBLACK, 1, 0, 1, true);
    for (int frame = 1; frame <= 3; ++frame) {
        rt.step(0.25f);
        EXPECT_EQ(Time::frameTime(), 0.0f);
        EXPECT_NEAR(current(), 1.0f - 0.016f * static_cast<float>(frame), 1e-5f);
    }
    // Puts the shared static scale back for the tests that follow.
    Time::setTimeScale(1.0f);
}

TEST_F(ScreenFader, DrawsEachVisibleFadeOverTheWholeScreen) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    clScreenFader::mFade(cDEPTH, cBLACK, 1, 0, 1, false);
    clScreenFader::mFade(-20, grey, 0, 1, 1, false);
    rt.step(0.25f);
    const auto drawn = drawnTextures();
    ASSERT_EQ(drawn.size(), 2u);
    const Rect screen{0, 0, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
    for (const auto& c : drawn) {
        EXPECT_EQ(c.rect, screen);
        const auto* fade = fadeAt(c.depth);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(c.texture, fade->pTexture);
        // The tint is white because the texture already holds the colour; only the alpha of the
        // fade changes it.
        EXPECT_EQ(c.tint, (Color{1, 1, 1, fade->pGUI.pAlpha.pCurrent}));
    }
    // The tint goes back to opaque white after each veil.
    EXPECT_EQ(Gui::color(), Color::white());
}

TEST_F(ScreenFader, AFadeAtAlphaZeroIsNotDrawn) {
    clScreenFader::mFade(cDEPTH, cBLACK, 1, 0, 0.5f, false);
    // Half of the 0.5 seconds is over, so alpha is 0.5 and the veil is drawn. The next step brings
    // it to 0; the fade still exists but gives no draw command.
    rt.step(0.25f);
    EXPECT_EQ(drawnTextures().size(), 1u);
    rt.step(0.25f);
    ASSERT_NE(fadeAt(cDEPTH), nullptr);
    EXPECT_EQ(current(), 0.0f);
    EXPECT_TRUE(drawnTextures().empty());
}

// A texture is reused when the squared distance between two colours is small enough; the limit
// lies between the two values noted below. Three fades therefore need two textures.
TEST_F(ScreenFader, NearlyEqualColoursShareOneTexture) {
    clScreenFader::mFade(1, Color{0, 0, 0, 1}, 0, 1, 1, false);
    clScreenFader::mFade(2, Color{0, 0, 0.000009f, 1}, 0, 1, 1, false);  // squared distance 8.1e-11
    clScreenFader::mFade(3, Color{0, 0, 0.000011f, 1}, 0, 1, 1, false);  // 1.21e-10
    EXPECT_EQ(fadeAt(1)->pTexture, fadeAt(2)->pTexture);
    EXPECT_NE(fadeAt(1)->pTexture, fadeAt(3)->pTexture);
    EXPECT_EQ(fader()->mGetTextureList().size(), 2u);
}

// The first float whose product with 255 is exactly `target`, searching up from target / 255.
float channelGiving(float target) {
    float v = std::nextafter(target / 255.0f, 0.0f);
    for (int i = 0; i < 64; ++i, v = std::nextafter(v, 1.0f))
        if (v * 255.0f == target) return v;
    return -1.0f;
}

// The four channels cover both kinds of rounding and both clamps: 126.5 becomes 126, 127.5 becomes
// 128, 2.0 is cut to 1 and gives 255, and -1.0 is cut to 0.
TEST_F(ScreenFader, TexturesAre128SquareOfOneRoundedColour) {
    const float evenBelow = channelGiving(126.5f);
    const float evenAbove = channelGiving(127.5f);
    ASSERT_GE(evenBelow, 0.0f);
    ASSERT_GE(evenAbove, 0.0f);
    clScreenFader::mFade(1, Color{evenBelow, evenAbove, 2.0f, -1.0f}, 0, 1, 1, false);
    const auto& tex = *fadeAt(1)->pTexture;
    EXPECT_EQ(tex.width(), 128);
    EXPECT_EQ(tex.height(), 128);
    ASSERT_EQ(tex.pixels().size(), 16384u);
    // Halves go to the even neighbour; channels are clamped to 0..1.
    const uint32_t expected = 0x00u << 24 | 126u << 16 | 128u << 8 | 255u;
    // Stops at the first wrong pixel instead of reporting up to 16384 failures.
    for (uint32_t p : tex.pixels()) ASSERT_EQ(p, expected);
}

TEST_F(ScreenFader, KillingADepthWithoutAFadeDoesNothing) {
    // Killing must not bring a fader into being when there is none.
    clScreenFader::mFadeKill(cDEPTH);
    EXPECT_EQ(fader(), nullptr);
    clScreenFader::mFade(1, cBLACK, 0, 1, 1, false);
    clScreenFader::mFadeKill(2);
    EXPECT_NE(fadeAt(1), nullptr);
}

// Covers a fade whose begin equals its end, one with a duration of 0, and one from 0.3 to 0.7 that
// lasts exactly the three steps of 0.25. Each must reach Done and not run on.
TEST_F(ScreenFader, FadesWithoutARealRangeOrDurationEnd) {
    clScreenFader::mFade(1, cBLACK, 0.5f, 0.5f, 0.5f, true);
    clScreenFader::mFade(2, cBLACK, 0, 1, 0, true);
    clScreenFader::mFade(3, cBLACK, 0.3f, 0.7f, 0.75f, true);
    for (int frame = 0; frame < 3; ++frame) rt.step(0.25f);
    for (int depth : {1, 2, 3}) {
        EXPECT_EQ(fadeAt(depth)->pSate, clScreenFader::enFadeState::Done) << depth;
        // Passes the fade's own begin and end, so this is a poll and not a restart. The duration
        // differs from those used at the start, which shows that it plays no part in the match.
        EXPECT_FALSE(clScreenFader::mFade(depth, cBLACK, fadeAt(depth)->pGUI.pAlpha.pBegin,
                                          fadeAt(depth)->pGUI.pAlpha.pEnd, 0.5f, true));
    }
}

// Starts a fade from its frame step when asked to.
class LateCaller : public Behaviour {
public:
    bool ask = false;
    void frameStep() override {
        if (ask) clScreenFader::mFade(cDEPTH, cBLACK, 0, 1, 0.5f, false);
        // Reset in the same step, so the fade is asked for once and not polled again in later
        // frames.
        ask = false;
    }
};

TEST_F(ScreenFader, AFadeAskedForWhileTheFaderRemovesItselfGoesToANewFader) {
    clScreenFader::mFade(cDEPTH, cBLACK, 0, 1, 0.5f, false);
    // Made after the fader: its frame step runs after the fader's in every frame.
    LateCaller& caller = rt.scene().create("caller").addComponent<LateCaller>();
    rt.step(0.25f);
    // Leaves the fader in the scene with an empty list, so it removes itself in the next frame,
    // the same one in which the caller asks.
    clScreenFader::mFadeKill(cDEPTH);
    caller.ask = true;
    rt.step(0.25f);  // the fader finds its list empty and goes; then the caller asks
    ASSERT_NE(fadeAt(cDEPTH), nullptr);
    EXPECT_EQ(fadeAt(cDEPTH)->pSate, clScreenFader::enFadeState::Fading);
    rt.step(0.25f);
    // The new fade begins after its frame's fader step, so this is its first advance: 0.25 of 0.5
    // seconds gives alpha 0.5.
    EXPECT_FLOAT_EQ(current(), 0.5f);
}

TEST(ScreenFaderRuns, TheFaderDoesNotOutliveItsRuntime) {
    {
        Runtime first;
        clScreenFader::mFade(1, cBLACK, 0, 1, 1, false);
    }
    Runtime second;
    // If the static reference still pointed at the first Runtime's fader, this call would not put
    // a fader into the second scene.
    EXPECT_TRUE(clScreenFader::mFade(1, cBLACK, 0, 1, 1, false));
    SceneObject* o = second.scene().find(clScreenFader::cOBJECT_NAME);
    ASSERT_NE(o, nullptr);
    // One fade, though the first Runtime ended with a fade at the same depth still running.
    EXPECT_EQ(o->getComponent<clScreenFader>()->mGetFadeList().size(), 1u);
}

}  // namespace
