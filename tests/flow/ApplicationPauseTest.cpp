/*
 * Checks what the game does when the application loses the player. In a running level the loss
 * pauses play, stops the time scale and brings up the pause screen, and only the Continue button
 * ends that. In the main menu, the start sequence and the results it must change nothing. The
 * tests drive the whole game through FlowWorld, and the phases are run as parameters of one test.
 */
#include <string>

#include "tests/flow/FlowWorld.h"

namespace flowtest {
namespace {

using Prg = clGameManager::enPrgCtrl;
constexpr int kPause = clMenuManager::SUB_IDX_PAUSE;

// The window losing the focus (or the phone's app going to the background) while the game runs.
class LosingThePlayer : public FlowWorld {
protected:
    void lose() { rt.setApplicationPaused(true); }
    void regain() { rt.setApplicationPaused(false); }
};

TEST_F(LosingThePlayer, PausesARunningLevelThatOnlyThePlayerResumes) {
    startToMainMenu();
    playFromMainMenu();
    lose();
    EXPECT_TRUE(clGameData::pPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Frames still run at a time scale of 0, so the pause screen can arrive while the level's
    // clock stands.
    runUntil([&] { return shownScreen() == kPause; });
    const float clock = clGameData::pProperties.pTime;

    regain();
    frames(kFramesPerSecond);
    EXPECT_TRUE(clGameData::pPaused) << "coming back does not resume by itself";
    EXPECT_EQ(clGameData::pProperties.pTime, clock);
    // Losing the player again while paused changes nothing.
    lose();
    EXPECT_TRUE(clGameData::pPaused);

    press(kPause, "Continue");
    EXPECT_FALSE(clGameData::pPaused);
    frames(4);
    // The clock counts down, so a smaller value shows that play goes on.
    EXPECT_LT(clGameData::pProperties.pTime, clock);
    EXPECT_EQ(flow().pPrgCtrl, Prg::Game);
}

class LeftAlone : public LosingThePlayer, public ::testing::WithParamInterface<std::string> {
protected:
    void mainMenu() { startToMainMenu(); }
    void startSequence() {
        startToMainMenu();
        press(clMenuManager::SUB_IDX_MAIN_MENU, "Play");
        press(clMenuManager::SUB_IDX_TUTORIAL, "Play");
        // Stops in the phase between the tutorial's button and play, where the level is not yet
        // running.
        runUntil([&] { return flow().pPrgCtrl == Prg::Start; });
    }
    void results() {
        startToMainMenu();
        playFromMainMenu();
        // Only sets the clock to run out; the wait below lets the controller reach its results.
        loseLevel();
        runUntil([&] { return flow().pPrgCtrl == Prg::GameOver; });
    }
};

TEST_P(LeftAlone, MenusFadesAndResultsGoOnAsTheyWere) {
    const std::string phase = GetParam();
    if (phase == "MainMenu") mainMenu();
    if (phase == "StartSequence") startSequence();
    if (phase == "Results") results();
    const Prg before = flow().pPrgCtrl;
    lose();
    EXPECT_FALSE(clGameData::pPaused) << phase;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << phase;
    EXPECT_EQ(flow().pPrgCtrl, before) << phase;
    frames(kFramesPerSecond * 2);
    // Checks the requested screen as well as the shown one, since a request may still be waiting
    // its turn.
    EXPECT_NE(menus().GetRequestedMenuIndex(), kPause) << phase;
    EXPECT_NE(shownScreen(), kPause) << phase;
    if (phase == "StartSequence") {
        EXPECT_EQ(flow().pPrgCtrl, Prg::Game) << "the level starts all the same";
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, LeftAlone, ::testing::Values("MainMenu", "StartSequence", "Results"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace flowtest
