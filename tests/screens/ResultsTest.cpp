/*
 * Checks the victory and game over screens: how the score is worked out, recorded, counted up and
 * shared, and where the buttons lead. Won prepares a finished level and show() brings the victory
 * screen up, so older scores have to be put into the profile between the two. From then on the
 * tests advance frame by frame, reading the screen's counting state, the profile file, the sound
 * counter and the game flow. The game over tests use a plain ScreenWorld, since that screen has no
 * count and leaves the profile file as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/TextLabel.h"
#include "src/core/clAuxFunctions.h"
#include "src/menus/clMenuScaler.h"
#include "src/menus/screens/clShareMessage.h"
#include "src/menus/screens/clSubGameOver.h"
#include "src/menus/screens/clSubVictory.h"
#include "src/platform/clAndroidTools.h"
#include "tests/screens/ScreenKit.h"

namespace {

using screentest::ScreenWorld;

// A level won with `secondsLeft` on the clock: the victory screen brought up as the game flow
// controller does, and left at rest before it starts to count.
struct Won {
    ScreenWorld world;
    // Points into the scene that `world` owns; null until show() has found the screen.
    clSubVictory* victory = nullptr;

    // The level goes both into the game data and into the profile, which keeps a current level of
    // its own. A test that moves the profile to another level to seed scores has to move it back
    // before show(), or the win is recorded on the wrong level.
    explicit Won(float secondsLeft, int level = 2) {
        clGameData::pProperties.pLevel = level;
        clGameData::pProperties.pTime = secondsLeft;
        world.profile->mSetLevel(level);
    }
    void show() {
        world.menus->initializationMenuIndex = clMenuManager::SUB_IDX_VICTORY;
        world.menus->Initialize();
        // The condition also assigns `victory`, so the loop ends on the first step at which the
        // screen exists, or after ten. The ASSERT below returns from the function when it fails,
        // which is why this work sits in a void method and not in the constructor.
        for (int i = 0; i < 10 && !(victory = world.screen<clSubVictory>()); ++i) world.step();
        ASSERT_NE(victory, nullptr);
        world.step();  // its moment before the first frame step, and that step
    }
    // The values field `field` shows, one entry per counting step, until the count is over.
    std::vector<int> countOf(int field) {
        std::vector<int> shown;
        // Runs through the whole count, not just the field asked for, so a second call on the same
        // screen returns nothing. The cap of 2000 keeps a count that never ends from hanging the
        // test.
        for (int i = 0; i < 2000 && victory->currentState != clSubVictory::STATE_IDLE; ++i) {
            // Value and state are taken before the step, because the step that ends a field may
            // also change the state.
            const int before = victory->dataBufferValues[field];
            const bool counting = victory->currentFieldIndex == field &&
                                  victory->currentState == clSubVictory::STATE_BANG_FIELD;
            world.step();
            // A step changes the value, or ends the field (the value may already be at its end).
            if (counting && (victory->dataBufferValues[field] != before ||
                             victory->currentState != clSubVictory::STATE_BANG_FIELD))
                shown.push_back(victory->dataBufferValues[field]);
        }
        return shown;
    }
};

// The expected values of a field: `count` even steps and then `last`, so count + 1 entries.
// steps(0, 123, 10, 1234) gives 123, 246 and so on to 1230, then 1234.
std::vector<int> steps(int from, int by, int count, int last) {
    std::vector<int> v;
    for (int i = 1; i <= count; ++i) v.push_back(from + by * i);
    v.push_back(last);
    return v;
}

TEST(Victory, TheScoreCountsUpInTenthsAndStopsAtItsEnd) {
    struct Case {
        float secondsLeft;
        int score;
        std::vector<int> shown;
    };
    // The score is the seconds left times 100, cut to a whole number. Each step adds a tenth of
    // it, also cut, but at least one: 25 points give steps of 2, twelve of them reach 24, and the
    // next would be 26 and is held at 25.
    const Case cases[] = {
        {12.5f, 1250, steps(0, 125, 9, 1250)},       // the tenth step reaches 1250
        {12.345f, 1234, steps(0, 123, 10, 1234)},    // truncated; clamped at the eleventh step
        {0.07f, 7, steps(0, 1, 6, 7)},               // below ten: steps of one, seven steps
        {0.25f, 25, steps(0, 2, 12, 25)},            // clamped to 25 at the thirteenth step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Won won(c.secondsLeft);
        won.show();
        EXPECT_EQ(clGameData::pProperties.pScore, c.score);
        EXPECT_EQ(won.victory->dataTargetValues[clSubVictory::DV_THIS_SCORE], c.score);
        EXPECT_EQ(won.countOf(clSubVictory::DV_THIS_SCORE), c.shown);
        EXPECT_EQ(won.victory->pDataValues[0]->text(), clAuxFunctions::mFormatValue(int64_t{c.score}));
    }
}

TEST(Victory, TheScoreIsRecordedOnceBeforeTheFirstFrameStep) {
    // Level 4 starts with a best of 1500 and level 0 with 800, a total of 2300. The win is worth
    // 2170, so the new total is 800 + 2170 = 2970.
    Won won(21.7f, 4);
    won.world.profile->mSetLevelScore(1500);
    won.world.profile->mSetLevel(0);
    won.world.profile->mSetLevelScore(800);
    won.world.profile->mSetLevel(4);
    won.show();
    // One frame step after the one that brought it in, its pivot far from rest: the profile is
    // already written.
    const std::vector<uint8_t> file = won.world.file("profiles.dat");
    ASSERT_EQ(file.size(), 182u);
    // Puts a little-endian 32-bit number together from four bytes. The level entries read below
    // are nine bytes apart, so level 4's last score is at 14 + 36 = 50 and its best at 54.
    const auto int32At = [&](size_t at) {
        return static_cast<int>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
    };
    EXPECT_EQ(int32At(14 + 9 * 4), 2170) << "the level's last score";
    EXPECT_EQ(int32At(18 + 9 * 4), 2170) << "its best";
    EXPECT_EQ(int32At(5), 2970) << "the total of the best scores";
    // pScore keeps the figures from before this win, although the profile already holds the new
    // ones; the count needs them as its starting points.
    EXPECT_EQ(won.victory->pScore.pBest, 1500);
    EXPECT_EQ(won.victory->pScore.pOverall, 2300);
    EXPECT_EQ(won.victory->dataBufferValues[1], 1500) << "the best field starts at the old best";
    EXPECT_EQ(won.victory->dataBufferValues[2], 2300);
    EXPECT_EQ(won.victory->dataTargetValues, (std::array<int32_t, 3>{2170, 2170, 2970}));

    // Leaving during the count abandons it; what was recorded stays.
    won.world.settle();
    won.world.steps(4);
    // Guards the test itself: if the count were already over, the tap below would not interrupt
    // anything.
    ASSERT_NE(won.victory->currentState, clSubVictory::STATE_IDLE);
    won.world.tap("VictoryMenuButton");
    EXPECT_EQ(won.world.game->pPrgCtrl, clGameManager::enPrgCtrl::Reset);
    EXPECT_EQ(won.world.game->pResetTarget, clGameManager::enResetGame::MainMenu);
    won.world.steps(40);
    EXPECT_EQ(won.world.file("profiles.dat"), file);
    EXPECT_EQ(won.world.profile->mGetLevelBestScore(4), 2170);
}

TEST(Victory, FieldsThatEndAtZeroAreSkipped) {
    // No time left on a new profile: all three fields end at zero.
    Won none(0.0f);
    none.show();
    // The sound ID serves as a counter of sounds started, so only its difference matters.
    const int ticks = none.world.sound->pSoundID;
    std::vector<int32_t> states;
    for (int i = 0; i < 400 && none.victory->currentState != clSubVictory::STATE_IDLE; ++i) {
        none.world.step();
        // Repeats in a row are stored once, so the list shows the order of states and not how long
        // each lasted.
        if (states.empty() || states.back() != none.victory->currentState) states.push_back(none.victory->currentState);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{clSubVictory::STATE_WAIT_STOP_MOVING, clSubVictory::STATE_SETUP_NEXT_BANG_FIELD,
                                            clSubVictory::STATE_BANG_OVER, clSubVictory::STATE_IDLE}));
    EXPECT_EQ(none.world.sound->pSoundID, ticks) << "no step, no tick";

    // A score below the level's best: the score field is skipped when zero, the best field,
    // already at its end, ends after one step.
    Won below(0.0f);
    below.world.profile->mSetLevelScore(900);
    below.show();
    EXPECT_TRUE(below.countOf(clSubVictory::DV_THIS_SCORE).empty());
    // 300 points against a best of 900: the best field starts and ends at 900, and its single step
    // is the one entry.
    Won again(3.0f);
    again.world.profile->mSetLevelScore(900);
    again.show();
    EXPECT_EQ(again.countOf(clSubVictory::DV_BEST_SCORE), (std::vector<int>{900}));
}

TEST(Victory, EverySecondStepTicksCountedOverAllFields) {
    // 7 points on a new profile: seven steps in each of the three fields.
    Won won(0.07f);
    won.show();
    const int before = won.world.sound->pSoundID;
    while (won.victory->currentState != clSubVictory::STATE_IDLE) won.world.step();
    // Ticks fall on steps 2, 4 and so on to 20, which makes 10. A flip that started afresh in each
    // field would give 3 for every seven steps, 9 in all.
    EXPECT_EQ(won.world.sound->pSoundID - before, 21 / 2);
    EXPECT_TRUE(won.victory->soundCounterFlipState) << "21 steps: the flip ends on";
}

TEST(Victory, CountingSwellsTheFieldAndSettlesItBack) {
    Won won(12.5f);
    won.show();
    won.world.settle();
    while (won.victory->currentState != clSubVictory::STATE_BANG_FIELD) won.world.step();
    won.world.steps(6);
    auto* value = won.victory->pDataValues[0]->getComponent<clMenuScaler>();
    auto* caption = won.victory->pDataDesc[0]->getComponent<clMenuScaler>();
    EXPECT_GT(value->transform().localScale().x, 1.05f);
    EXPECT_GT(caption->transform().localScale().x, 1.05f);
    while (won.victory->currentFieldIndex == 0) won.world.step();
    // The value must be back at its resting scale in the very step that moves on to the next
    // field, while the caption gets twenty more steps to settle.
    EXPECT_EQ(value->transform().localScale(), value->scaledOutScale);
    won.world.steps(20);
    EXPECT_EQ(caption->transform().localScale(), caption->scaledOutScale);
}

TEST(Victory, TheLastLevelHasItsOwnHeading) {
    // Level 14 is the neighbour that must still get the ordinary heading and scale.
    for (int level : {15, 14}) {
        SCOPED_TRACE(level);
        Won won(10.0f, level);
        won.show();
        engine::TextLabel& header = *won.victory->pHeader;
        if (level == 15) {
            EXPECT_EQ(header.text(), "congratulations\nyou cleared\nall levels");
            EXPECT_EQ(header.transform().localScale(), (engine::Vec3{0.03f, 0.03f, 1.0f}));
        } else {
            EXPECT_EQ(header.text(), "well done");
            EXPECT_GT(header.transform().localScale().x, 0.03f) << "the template's scale";
        }
    }
}

TEST(Victory, ButtonsHandOverToTheGameFlowAndTheMusicPlaysWhileItShows) {
    struct Row {
        const char* button;
        clGameManager::enResetGame target;
        int levelAfter;
    };
    // Next and retry both reset to PlayGame; only the level number, raised from 2 to 3 by next,
    // tells them apart.
    for (const Row& r : {Row{"NextButton", clGameManager::enResetGame::PlayGame, 3},
                         Row{"VictoryRetryButton", clGameManager::enResetGame::PlayGame, 2},
                         Row{"VictoryMenuButton", clGameManager::enResetGame::MainMenu, 2}}) {
        SCOPED_TRACE(r.button);
        Won won(5.0f);
        won.show();
        won.world.settle();
        EXPECT_TRUE(won.world.sound->mIsMusicPlaying());
        won.world.tap(r.button);
        EXPECT_EQ(won.world.game->pPrgCtrl, clGameManager::enPrgCtrl::Reset);
        EXPECT_EQ(won.world.game->pResetTarget, r.target);
        EXPECT_EQ(clGameData::pProperties.pLevel, r.levelAfter);
        won.world.steps(2);
        EXPECT_EQ(won.world.menus->pCurrentState, clMenuManager::OFFLINE);
        EXPECT_FALSE(won.world.sound->mIsMusicPlaying()) << "stopped as the screen springs out";
    }
}

TEST(Share, TheMessageCarriesTheOverallScoreInPlainDigits) {
    EXPECT_EQ(clShareMessage::mMessage(45678), "Can you beat my score of 45678 in Gyrolane?\n\n");
    EXPECT_EQ(std::string(clShareMessage::cSUBJECT), "Check out Gyrolane!");

    // The victory screen's share button, with 43,000 on level 2 and this level's 2,678.
    Won won(26.78f, 0);
    won.world.profile->mSetLevel(1);
    won.world.profile->mSetLevelScore(43000);
    won.world.profile->mSetLevel(0);
    won.show();
    won.world.settle();
    // Created just before the tap, so what is found in the log comes from the share step.
    engine::LogCapture log;
    won.world.tap("VictoryShareButton");
    EXPECT_TRUE(log.contains("Can you beat my score of 45678 in Gyrolane?")) << "handled by the share step";
    EXPECT_TRUE(log.contains("Check out Gyrolane!"));
    const std::string picture = clAndroidTools::mGetLastScreenshotPath();
    EXPECT_EQ(std::filesystem::path(picture).parent_path(), won.world.dir) << "the picture lands in the data directory";
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(won.world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_VICTORY);
}

TEST(GameOver, ShowsTheScoresHidesShareAndRecordsNothing) {
    ScreenWorld world;
    clGameData::pProperties.pLevel = 1;
    world.profile->mSetLevel(1);
    world.profile->mSetLevelScore(1930);
    world.profile->mSetLevel(0);
    world.profile->mSetLevelScore(12345);
    // Back to level 1, whose best of 1930 the screen must show; the overall score is 1930 + 12345
    // = 14275.
    world.profile->mSetLevel(1);
    // Saved explicitly so that `before` holds these scores and the comparison below can reveal a
    // write by the screen.
    world.profile->mSaveData();
    const std::vector<uint8_t> before = world.file("profiles.dat");
    world.showFirst(clMenuManager::SUB_IDX_GAME_OVER);
    auto* over = world.screen<clSubGameOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->txtMessage->text(), "time's up!");
    EXPECT_EQ(over->txtBestScore->text(), clAuxFunctions::mFormatValue(int64_t{1930}));
    EXPECT_EQ(over->txtOverallScore->text(), clAuxFunctions::mFormatValue(int64_t{14275}));
    EXPECT_FALSE(over->sharePivot->activeSelf());
    EXPECT_EQ(world.find("GameOverShareButton"), nullptr) << "not shown, so not pressable";
    EXPECT_TRUE(world.sound->mIsMusicPlaying());
    EXPECT_EQ(world.file("profiles.dat"), before);

    engine::LogCapture log;
    // With the button hidden there is nothing to tap, so the handler is called directly.
    over->NTF_SHARE();
    EXPECT_TRUE(log.contains("Can you beat my score of 14275 in Gyrolane?"));
}

TEST(GameOver, TryAgainAndMenuResetThePlay) {
    struct Row {
        const char* button;
        clGameManager::enResetGame target;
    };
    for (const Row& r : {Row{"TryAgainButton", clGameManager::enResetGame::PlayGame},
                         Row{"GameOverMenuButton", clGameManager::enResetGame::MainMenu}}) {
        SCOPED_TRACE(r.button);
        ScreenWorld world;
        world.showFirst(clMenuManager::SUB_IDX_GAME_OVER);
        world.tap(r.button);
        EXPECT_EQ(world.game->pPrgCtrl, clGameManager::enPrgCtrl::Reset);
        EXPECT_EQ(world.game->pResetTarget, r.target);
        world.steps(2);
        EXPECT_EQ(world.menus->pCurrentState, clMenuManager::OFFLINE);
        EXPECT_FALSE(world.sound->mIsMusicPlaying());
    }
}

}  // namespace
