/*
 * Drives the level select screen with taps and checks what it shows, saves and asks of the game.
 * The fixture prepares a profile, and a test then reaches the screen either from the main menu or
 * from the pause screen. That route decides what a block press leads to: a fade-out of the menu in
 * the first case, a game reset with a target in the second. Results are read from the game's
 * control fields, the menu manager's state and the bytes of profiles.dat.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "src/core/clNotificationCenter.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/screens/clSubLevelSelect.h"
#include "src/menus/screens/clWgtLevelBlock.h"
#include "tests/screens/ScreenKit.h"

namespace {

// A profile with levels 1 to 4 open (0 to 3 inside the game), a few best scores and level 4
// (index 3) played last.
class LevelSelect : public ::testing::Test {
protected:
    screentest::ScreenWorld world;
    clSubLevelSelect* screen = nullptr;

    // Level 0 needs no unlocking, as it is open in a new profile. The scores are set before the
    // last level is chosen, because score() moves the selected level; the other way round level 15
    // would be left as the last one played.
    void SetUp() override {
        for (int level = 1; level <= 3; ++level) world.profile->mSetLevelUnlocked(level);
        score(0, 2730);
        score(1, 12345);
        // Level 15 stays locked but has a score, to show that a locked block still displays its
        // best.
        score(15, 600);
        world.profile->mSetLevel(3);
        world.profile->mSaveData();
    }
    void score(int level, int best) {
        world.profile->mSetLevel(level);
        world.profile->mSetLevelScore(best);
    }
    void openFromMainMenu() {
        world.showFirst(clMenuManager::SUB_IDX_MAIN_MENU);
        world.tap("LevelsButton");
        open();
    }
    // Opened while a level is paused: the pause screen came before it.
    void openDuringPlay() {
        world.showFirst(clMenuManager::SUB_IDX_PAUSE);
        world.menus->RequestMenuIndex(clMenuManager::SUB_IDX_LEVEL_SELECT);
        open();
    }
    void open() {
        world.waitFor(clMenuManager::SUB_IDX_LEVEL_SELECT);
        screen = world.screen<clSubLevelSelect>();
        ASSERT_NE(screen, nullptr);
    }
    // at() throws on a level outside the list, so a wrong index ends the test with a clear error.
    clWgtLevelBlock& block(int level) { return *screen->levelBlocks.at(static_cast<size_t>(level)); }
};

TEST_F(LevelSelect, BlocksShowNumbersScoresLocksAndTheLastLevel) {
    openFromMainMenu();
    ASSERT_EQ(screen->levelBlocks.size(), 16u);
    struct Row {
        int level;
        const char* number;
        const char* score;
        bool locked;
        bool yellow;
    };
    // The rows cover an open level with a score, one with five digits, the last one played, a
    // locked one without a score and a locked one with a score.
    for (const Row& r : {Row{0, "1", "2730", false, false}, Row{1, "2", "12345", false, false},
                         Row{3, "4", "0", false, true}, Row{4, "5", "0", true, false},
                         Row{15, "16", "600", true, false}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        clWgtLevelBlock& b = block(r.level);
        EXPECT_EQ(b.id, r.level);
        EXPECT_EQ(b.txtID->text(), r.number);
        EXPECT_EQ(b.txtScore->text(), r.score) << "plain digits, no separator";
        EXPECT_EQ(b.lockSprite->enabled, r.locked);
        EXPECT_EQ(b.lockSprite->color, (engine::Color{0, 0, 0, 1}));
        // The lock must also switch off touch input; the lock picture alone would not stop a
        // press.
        EXPECT_EQ(b.getComponent<clMenuTouchComponent>()->isInputEnabled, !r.locked);
        EXPECT_EQ(b.txtID->color, r.yellow ? clSubLevelSelect::cLAST_LEVEL_NUMBER_COLOR : clSubLevelSelect::cNUMBER_COLOR);
        if (r.locked) {
            // Put at (5000, 0, 0) before the first frame step; it has moved with the screen since.
            EXPECT_GT(b.txtID->transform().position().x, 4000.0f);
            EXPECT_EQ(b.baseSprite->color, screen->colorDisabledBase);
            EXPECT_EQ(b.txtScore->color, screen->colorDisabledBase);
        } else {
            EXPECT_NE(b.baseSprite->color, screen->colorDisabledBase);
            EXPECT_LT(std::abs(b.txtID->transform().position().x), 3.0f);
        }
    }
    // The rows look at five blocks only; this counts over all 16, so a second highlighted number
    // elsewhere is caught.
    int yellow = 0;
    for (auto& b : screen->levelBlocks) yellow += b->txtID->color == clSubLevelSelect::cLAST_LEVEL_NUMBER_COLOR;
    EXPECT_EQ(yellow, 1);
}

TEST_F(LevelSelect, ALockedBlockRefusesATouch) {
    openFromMainMenu();
    // Comparing the whole file before and after shows that the refused touch saved nothing, not
    // just that the level in memory stayed at 3.
    const std::vector<uint8_t> before = world.file("profiles.dat");
    world.tap("Level05");
    world.steps(3);
    EXPECT_EQ(world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_LEVEL_SELECT);
    EXPECT_EQ(world.profile->mGetLevel(), 3);
    EXPECT_EQ(world.game->pMainMenu, clGameManager::enMenuCtrl::Null);
    EXPECT_EQ(world.file("profiles.dat"), before);
}

TEST_F(LevelSelect, FromTheMainMenuAPressRecordsTheLevelAndStartsPlay) {
    openFromMainMenu();
    world.tap("Level02");
    EXPECT_EQ(world.profile->mGetLevel(), 1);
    // Byte 9 of the saved profile holds the chosen level, counted from 0, so level 2 is stored as
    // 1.
    EXPECT_EQ(world.file("profiles.dat").at(9), 1) << "saved";
    EXPECT_EQ(world.game->pMainMenu, clGameManager::enMenuCtrl::FadeOut);
    EXPECT_EQ(world.game->pPrgCtrl, clGameManager::enPrgCtrl::Null) << "no reset: nothing is being played";
    world.steps(3);
    EXPECT_EQ(world.menus->pCurrentState, clMenuManager::OFFLINE);
}

TEST_F(LevelSelect, DuringAPlayAPressRestartsAtTheChosenLevel) {
    openDuringPlay();
    world.tap("Level03");
    EXPECT_EQ(world.profile->mGetLevel(), 2);
    EXPECT_EQ(world.game->pPrgCtrl, clGameManager::enPrgCtrl::Reset);
    EXPECT_EQ(world.game->pResetTarget, clGameManager::enResetGame::PlayGame);
    // The menu fade-out belongs to the other route; during play the reset alone has to start the
    // level.
    EXPECT_EQ(world.game->pMainMenu, clGameManager::enMenuCtrl::Null);
    world.steps(3);
    EXPECT_EQ(world.menus->pCurrentState, clMenuManager::OFFLINE);
}

TEST_F(LevelSelect, BackGoesToTheMainMenuOrLeavesThePlay) {
    openFromMainMenu();
    world.tap("LevelsBackButton");
    world.waitFor(clMenuManager::SUB_IDX_MAIN_MENU);
    EXPECT_EQ(world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
    EXPECT_EQ(world.game->pPrgCtrl, clGameManager::enPrgCtrl::Null);

    // The second half goes through the pause screen in the same world, so the screen must judge by
    // where it was opened from this time and not by the first visit.
    world.menus->RequestMenuIndex(clMenuManager::SUB_IDX_PAUSE);
    world.waitFor(clMenuManager::SUB_IDX_PAUSE);
    world.menus->RequestMenuIndex(clMenuManager::SUB_IDX_LEVEL_SELECT);
    open();
    world.tap("LevelsBackButton");
    EXPECT_EQ(world.game->pPrgCtrl, clGameManager::enPrgCtrl::Reset);
    EXPECT_EQ(world.game->pResetTarget, clGameManager::enResetGame::MainMenu);
}

TEST_F(LevelSelect, APressFromAnythingButABlockIsIgnored) {
    openFromMainMenu();
    // Posted with the menu manager as the sender, which is no level block, so there is no level to
    // read from it and the screen must stay as it is.
    clNotificationCenter::PostNotification(world.menus, "NTF_WGT_LEVELBLOCK_PRESS");
    world.steps(2);
    EXPECT_EQ(world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_LEVEL_SELECT);
    EXPECT_EQ(world.game->pMainMenu, clGameManager::enMenuCtrl::Null);
}

}  // namespace
