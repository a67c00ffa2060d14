// The level harness of --play-level: the end of every level reaches it, whatever frame a pause
// falls on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/Content.h"
#include "content/PlayLevel.h"
#include "content/gameplay/MazeLayout.h"
#include "engine/host/Stages.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/core/clNotificationCenter.h"
#include "src/flow/clLevelRunner.h"
#include "src/gameplay/clCircle.h"
#include "src/gameplay/clEngine.h"
#include "src/gameplay/clMaze.h"

namespace {

// Posts NTF_PAUSE, as the HUD's pause button does, in the first frame step in which `when` holds.
// Made after the play engine, it steps after it: it sees what the engine's step of that frame did.
class PauseProbe : public engine::Behaviour {
public:
    std::function<bool()> when;
    bool fired = false;
    void frameStep() override {
        if (fired || !when || !when()) return;
        fired = true;
        clNotificationCenter::PostNotification(this, "NTF_PAUSE");
    }
};

struct Result {
    bool victory;
    float secondsLeft;
};

class LevelRunner : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("gyro-runner-" + std::to_string(::getpid()));
        engine::files::setDataDirectory(dir.string());
        engine::Log::setQuiet(true);
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::installStages(rt, {});
        content::registerAll(rt);
        engine::Screen::of(rt).setSize(540, 960);
        runner = &content::buildPlayLevelScene(rt, 0);
        runner->pOnResult = [this](bool victory, float left) { results.push_back({victory, left}); };
    }
    void TearDown() override {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Time::setTimeScale(1.0f);
        engine::Log::setQuiet(false);
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }

    void frame() { rt.step(kDt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    clEngine* playEngine() { return clGameRefs::pEngine.pScript.get(); }
    void runUntilTheLevelRuns() {
        for (int i = 0; i < 200 && !(playEngine() && playEngine()->pPrgCtrl == clEngine::enPrgCtrl::Process); ++i) frame();
        ASSERT_EQ(playEngine()->pPrgCtrl, clEngine::enPrgCtrl::Process);
    }
    PauseProbe& pauseWhen(std::function<bool()> when) {
        auto& probe = rt.scene().create("PauseProbe").addComponent<PauseProbe>();
        probe.when = std::move(when);
        return probe;
    }
    void tapAt(engine::Vec2 p) {
        engine::InputState::of(rt).touchDown(0, p);
        frame();
        engine::InputState::of(rt).touchUp(0, p);
        frame();
    }
    // Stops the rings with door 0 of each under the centre: four taps win.
    void openEveryRing() {
        clMaze& maze = *playEngine()->pMaze.get();
        maze.mEnabled(false);
        for (size_t i = 0; i < maze.pCircles.size(); ++i) {
            clCircle& ring = *maze.pCircles[i]->getComponent<clCircle>();
            ring.mSetParameters(ring.pSpeed, clMaze::cDIRECTION_CCW, 270.0f - content::maze::kLayout[i].doorDegrees[0]);
            ring.mSetDoor(0);
        }
    }

    std::filesystem::path dir;
    engine::Runtime rt;
    clLevelRunner* runner = nullptr;
    std::vector<Result> results;
};

TEST_F(LevelRunner, ReportsATimeOutOnceAndStartsTheLevelAgain) {
    runUntilTheLevelRuns();
    frames(1800 + 70);  // the 30 s of the clock, the report, the second before the restart
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].victory);
    EXPECT_EQ(results[0].secondsLeft, 0.0f);
    runUntilTheLevelRuns();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(LevelRunner, ReportsAWinWithTheSecondsLeft) {
    runUntilTheLevelRuns();
    openEveryRing();
    for (int i = 0; i < 4; ++i) tapAt({270.0f, 300.0f});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].victory);
    EXPECT_EQ(results[0].secondsLeft, clGameData::pProperties.pTime);
    EXPECT_GT(results[0].secondsLeft, 29.0f);
}

// A pause whose release falls near the time-out, counted in frames from the frame in which the
// clock reached 0. (A tap that wins cannot share its frame with a pause here: the runner takes
// a touch that begins while paused as the resume.)
struct PauseCase {
    const char* name;
    int offset;
};

class PausedAroundTheTimeOut : public LevelRunner, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedAroundTheTimeOut, StillEndsWithOneResultAfterTheResume) {
    const PauseCase c = GetParam();
    runUntilTheLevelRuns();
    clEngine* e = playEngine();
    int sinceEnd = -1;
    pauseWhen([&] {
        if (e->pPrgCtrl == clEngine::enPrgCtrl::GameOver || sinceEnd >= 0) ++sinceEnd;
        // The frame before: the clock reaches 0 in the next step.
        if (c.offset < 0) return clGameData::pProperties.pTime > 0.0f && clGameData::pProperties.pTime <= kDt;
        return sinceEnd == c.offset;
    });
    for (int i = 0; i < 1900 && !clGameData::pPaused; ++i) frame();
    ASSERT_TRUE(clGameData::pPaused);
    frames(30);
    tapAt({270.0f, 300.0f});  // the runner resumes on a touch
    ASSERT_FALSE(clGameData::pPaused);
    frames(10);

    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].victory);
    EXPECT_EQ(results[0].secondsLeft, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, PausedAroundTheTimeOut,
                         ::testing::Values(PauseCase{"FrameBefore", -1}, PauseCase{"SameFrame", 0}, PauseCase{"FrameAfter", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
