/*
 * Drives the pause screen through its three buttons and checks what each does to the game flow,
 * the clock and the menus. pausedLevel() takes a fresh ScreenWorld from main menu to cleared menus
 * to a settled pause screen with time stopped. Each test then taps a button and reads the flow
 * state at once, but steps a few frames before expecting the menus to be offline.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Time.h"
#include "src/menus/screens/clSubPause.h"
#include "tests/screens/ScreenKit.h"

namespace {

using screentest::ScreenWorld;

// A level paused as the HUD's button pauses it: no screen shown, then the pause request.
std::unique_ptr<ScreenWorld> pausedLevel() {
    auto world = std::make_unique<ScreenWorld>();
    world->showFirst(clMenuManager::SUB_IDX_MAIN_MENU);
    world->menus->RequestClearMenu();
    world->steps(3);
    EXPECT_EQ(world->menus->pCurrentState, clMenuManager::OFFLINE);
    // Set by hand because no level runs here; the continue test expects to find this same value
    // after resuming.
    world->game->pPrgCtrl = clGameManager::enPrgCtrl::Game;
    world->game->mSetPause(true);
    world->waitFor(clMenuManager::SUB_IDX_PAUSE);
    EXPECT_NE(world->screen<clSubPause>(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    return world;
}

TEST(Pause, ContinueClearsTheScreensAndResumes) {
    std::unique_ptr<ScreenWorld> world = pausedLevel();
    world->tap("ContinueButton");
    EXPECT_FALSE(clGameData::pPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(world->game->pPrgCtrl, clGameManager::enPrgCtrl::Game);
    world->steps(3);
    EXPECT_EQ(world->menus->pCurrentState, clMenuManager::OFFLINE);
    EXPECT_EQ(world->menus->previousSubMenuIndex, clMenuManager::SUB_IDX_PAUSE);
}

TEST(Pause, RetryAndMenuClearTheScreensAndResetThePlay) {
    struct Row {
        const char* button;
        clGameManager::enResetGame target;
    };
    for (const Row& r : {Row{"RetryButton", clGameManager::enResetGame::PlayGame},
                         Row{"MenuButton", clGameManager::enResetGame::MainMenu}}) {
        SCOPED_TRACE(r.button);
        // A new world for each row, because the tap leaves the flow in Reset and the pause screen
        // on its way out.
        std::unique_ptr<ScreenWorld> world = pausedLevel();
        world->tap(r.button);
        EXPECT_EQ(world->game->pPrgCtrl, clGameManager::enPrgCtrl::Reset);
        EXPECT_EQ(world->game->pResetTarget, r.target);
        EXPECT_FALSE(clGameData::pPaused) << "unpaused first";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        world->steps(2);
        EXPECT_EQ(world->menus->pCurrentState, clMenuManager::OFFLINE);
    }
}

}  // namespace
