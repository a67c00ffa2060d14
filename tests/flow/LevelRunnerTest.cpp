// The level harness (`gyrolane --play-level N`): the HUD's pause button pauses it, and with no
// pause screen the next touch resumes it on a handheld, the next click or key on a desktop, where
// the mouse is the mouse. The resuming press does not also play the piece.
#include <gtest/gtest.h>

#include <functional>

#include "content/Content.h"
#include "content/PlayLevel.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/host/Stages.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/flow/clLevelRunner.h"
#include "src/gameplay/clEngine.h"
#include "src/gameplay/clHUD.h"
#include "src/gameplay/clPlayer.h"

namespace {

using engine::DeviceType;
using engine::InputState;
using engine::Vec2;

// A press and its release, one frame apart, at a point of the screen (pixels, origin bottom-left).
using Press = std::function<void(InputState&, Vec2, bool down)>;

void touch(InputState& in, Vec2 at, bool down) { down ? in.touchDown(0, at) : in.touchUp(0, at); }
void click(InputState& in, Vec2 at, bool down) {
    in.mouseMove(at);
    in.mouseButtonEvent(engine::MouseButton::Left, down);
}
Press key(engine::Key k) {
    return [k](InputState& in, Vec2, bool down) { in.keyEvent(k, down); };
}

struct ResumeCase {
    const char* name;
    DeviceType device;
    Press pause;   // on the pause button
    Press resume;  // anywhere in the play area
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class LevelRunnerPause : public ::testing::TestWithParam<ResumeCase> {
protected:
    void SetUp() override {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Log::setQuiet(true);
        engine::installStages(rt, {});
        content::registerAll(rt);
        engine::Screen::of(rt).setSize(540, 960);
        engine::InputState::of(rt).setDeviceType(GetParam().device);
        runner = &content::buildPlayLevelScene(rt, 0);
        for (int i = 0; i < 200 && !playing(); ++i) frame();
        ASSERT_TRUE(playing());
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Time::setTimeScale(1.0f);
    }
    bool playing() {
        const clEngine* e = clGameRefs::pEngine.pScript.get();
        return e && e->pPrgCtrl == clEngine::enPrgCtrl::Process;
    }
    void frame() { rt.step(1.0f / 60.0f); }
    void press(const Press& p, Vec2 at) {
        p(engine::InputState::of(rt), at, true);
        frame();
        p(engine::InputState::of(rt), at, false);
        frame();
    }
    Vec2 pauseButton() {
        const clHUD& hud = *clGameRefs::pHUD.pScript.get();
        const engine::Vec3 at = hud.pCamera->worldToScreenPoint(hud.pBtPause.pTransform->position());
        return {at.x, at.y};
    }

    engine::Runtime rt;
    clLevelRunner* runner = nullptr;
};

TEST_P(LevelRunnerPause, PausesOnTheButtonAndResumesOnTheNextPress) {
    const ResumeCase& c = GetParam();
    press(c.pause, pauseButton());
    ASSERT_TRUE(runner->pPaused);
    EXPECT_TRUE(clGameData::pPaused);
    const float clock = clGameData::pProperties.pTime;
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(clGameData::pProperties.pTime, clock);

    press(c.resume, {270.0f, 300.0f});
    EXPECT_FALSE(runner->pPaused);
    EXPECT_FALSE(clGameData::pPaused);
    const clEngine& e = *clGameRefs::pEngine.pScript.get();
    EXPECT_EQ(e.pPrgCtrl, clEngine::enPrgCtrl::Process);  // the press did not kill the piece
    EXPECT_EQ(e.pPlayer->pTrack, 0);                       // nor hop it
    frame();
    EXPECT_LT(clGameData::pProperties.pTime, clock);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LevelRunnerPause,
    ::testing::Values(ResumeCase{"handheld, touch", DeviceType::Handheld, touch, touch},
                      ResumeCase{"desktop, click", DeviceType::Desktop, click, click},
                      ResumeCase{"desktop, space", DeviceType::Desktop, click, key(engine::Key::Space)},
                      ResumeCase{"desktop, left control", DeviceType::Desktop, click, key(engine::Key::LeftControl)}));

}  // namespace
