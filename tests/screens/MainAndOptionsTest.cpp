/*
 * Plays through the main menu and the options screen by tapping buttons by name, then checks the
 * game, the sound manager, the profile and the saved files. Main menu tests build their own world,
 * so they can change the profile before the first screen shows; options tests share a fixture with
 * the screen already open. Changing screens takes several frames, so a test waits for the new one
 * before it taps there. Reading the files back catches a setting that changed in memory but was
 * not saved.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "src/menus/popups/clPopupManager.h"
#include "src/menus/popups/clPopupOk.h"
#include "src/menus/screens/clSubMain.h"
#include "src/menus/screens/clSubOptions.h"
#include "src/settings.h"
#include "tests/screens/ScreenKit.h"

namespace {

using screentest::ScreenWorld;

TEST(MainMenu, PlayWithoutTheTutorialClearsTheMenusAndFadesIntoPlay) {
    ScreenWorld world;
    // A new profile has the tutorial flag on, so it must be turned off before Play is tapped.
    world.profile->mSetTutorial(false);
    world.showFirst(clMenuManager::SUB_IDX_MAIN_MENU);
    world.tap("PlayButton");
    EXPECT_EQ(world.game->pMainMenu, clGameManager::enMenuCtrl::FadeOut);
    EXPECT_EQ(clGameData::pGame.pStart, clGameData::enGameStart::Normal);
    // The menus do not go offline within the tap itself; a few frames have to pass first.
    world.steps(3);
    EXPECT_EQ(world.menus->pCurrentState, clMenuManager::OFFLINE);
}

TEST(MainMenu, PlayWithTheTutorialFlagShowsTheTutorialFirst) {
    ScreenWorld world;
    world.showFirst(clMenuManager::SUB_IDX_MAIN_MENU);
    ASSERT_TRUE(world.profile->mGetTutorial()) << "a new profile";
    world.tap("PlayButton");
    world.waitFor(clMenuManager::SUB_IDX_TUTORIAL);
    EXPECT_EQ(world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_TUTORIAL);
    // Byte 4 of profiles.dat is the tutorial flag, 1 for on. It is already 0 while the tutorial is
    // showing, so leaving at this point would not bring it up again.
    EXPECT_EQ(world.file("profiles.dat").at(4), 0) << "the flag is saved off before the play";

    // Its button starts the play without the main menu coming back.
    world.tap("TutorialPlayButton");
    EXPECT_EQ(world.game->pMainMenu, clGameManager::enMenuCtrl::FadeOut);
    world.steps(3);
    EXPECT_EQ(world.menus->pCurrentState, clMenuManager::OFFLINE);
    // Shows that the way into play led straight from the tutorial, with no main menu between.
    EXPECT_EQ(world.menus->previousSubMenuIndex, clMenuManager::SUB_IDX_TUTORIAL);
}

TEST(MainMenu, OptionsAndLevelsOpenTheirScreensAndComeBack) {
    ScreenWorld world;
    world.showFirst(clMenuManager::SUB_IDX_MAIN_MENU);
    world.tap("OptionsButton");
    world.waitFor(clMenuManager::SUB_IDX_OPTIONS);
    EXPECT_NE(world.screen<clSubOptions>(), nullptr);
    world.tap("OptionsBackButton");
    world.waitFor(clMenuManager::SUB_IDX_MAIN_MENU);
    EXPECT_NE(world.screen<clSubMain>(), nullptr);
    world.tap("LevelsButton");
    world.waitFor(clMenuManager::SUB_IDX_LEVEL_SELECT);
    EXPECT_EQ(world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_LEVEL_SELECT);
    world.tap("LevelsBackButton");
    world.waitFor(clMenuManager::SUB_IDX_MAIN_MENU);
    EXPECT_EQ(world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);
}

TEST(MainMenu, SocialPagesOpenTheirAddressesAndScoresShowTheLeaderboard) {
    ScreenWorld world;
    world.showFirst(clMenuManager::SUB_IDX_MAIN_MENU);
    // Opening a page leaves an "open: " line in the log, which is how the test sees it. The
    // capture must exist before the taps, and a count of 1 also rules out a page opened twice.
    engine::LogCapture log;
    world.tap("TwitterButton");
    world.tap("FacebookButton");
    EXPECT_EQ(log.count(std::string("open: ") + settings::cSOCIAL_PAGE_TWITTER_URL), 1);
    EXPECT_EQ(log.count(std::string("open: ") + settings::cSOCIAL_PAGE_FACEBOOK_URL), 1);
    world.tap("ScoresButton");
    EXPECT_NE(world.rt.scene().find("SocialBoard"), nullptr) << "the local leaderboard shows";
    EXPECT_FALSE(log.contains("Notify list not found"));
    EXPECT_EQ(world.menus->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU) << "nothing else happens";
}

TEST(MainMenu, AMissingPivotIsReported) {
    ScreenWorld world;
    // Captured before the component is added, so the message is seen whether it comes from the
    // adding or from the first step.
    engine::LogCapture log;
    // An object with nothing but the component, so the pivot it expects was never assigned.
    world.rt.scene().create("Bare").addComponent<clSubMain>();
    world.step();
    EXPECT_TRUE(log.contains("ERROR: Main Pivot is null"));
}

// The options screen, opened from the main menu as a player does.
class Options : public ::testing::Test {
protected:
    ScreenWorld world;
    clSubOptions* options = nullptr;

    // A failed check here keeps the test body from running, so tests may use options without
    // looking for null.
    void SetUp() override {
        world.showFirst(clMenuManager::SUB_IDX_MAIN_MENU);
        world.tap("OptionsButton");
        world.waitFor(clMenuManager::SUB_IDX_OPTIONS);
        options = world.screen<clSubOptions>();
        ASSERT_NE(options, nullptr);
    }
    std::vector<uint8_t> soundDat() { return world.file("sound.dat"); }
    bool musicOn() { return world.sound->mGetMusicCapabilities(); }
    bool effectsOn() { return world.sound->mGetSoundCapabilities(); }
    engine::Color tint(const char* button) {
        return world.find(button)->getComponent<engine::SpriteRenderer>()->color;
    }
    // A press of the reset-tutorial button, and one of its popup's OK, which covers the screen
    // while it is open.
    void tapTutorial(int times) {
        for (int i = 0; i < times; ++i) {
            world.tap("TutorialButton");
            world.tap("ButtonA");
        }
    }
};

TEST_F(Options, ShowsTheCreditLineAndTheSettingsAsTints) {
    EXPECT_EQ(options->txtCopyright->text(), clSubOptions::cCREDIT_LINE);
    EXPECT_NE(std::string(clSubOptions::cCREDIT_LINE).find("2015"), std::string::npos);
    EXPECT_NE(std::string(clSubOptions::cCREDIT_LINE).find("v1.1"), std::string::npos);
    EXPECT_EQ(tint("MusicButton"), options->soundColorOnState);
    EXPECT_EQ(tint("SoundButton"), options->soundColorOnState);
}

// Each press, from the switches before it: what both switches are after it and what sound.dat
// holds (music byte, then effects byte). The sound button changes both; music changes music alone.
TEST_F(Options, SoundAndMusicButtonsFlipTheirSettingsAndSaveThem) {
    struct Press {
        const char* button;
        bool music;
        bool effects;
    };
    // The order of the rows matters, since each press starts from the switches the one before
    // left. The sound button inverts each switch by itself and does not set both alike: music on
    // with effects off becomes music off with effects on.
    const Press presses[] = {
        {"SoundButton", false, false},  // both on: both off
        {"SoundButton", true, true},    // both off: both on
        {"MusicButton", false, true},   // music alone
        {"SoundButton", true, false},   // music off, effects on: music on, effects off
        {"MusicButton", false, false},
        {"MusicButton", true, false},
        {"SoundButton", false, true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.button) + " to music " + std::to_string(p.music) + ", effects " +
                     std::to_string(p.effects));
        world.tap(p.button);
        EXPECT_EQ(musicOn(), p.music);
        EXPECT_EQ(effectsOn(), p.effects);
        // Two bytes, each 0 or 1: after the third press the file holds 0, 1.
        EXPECT_EQ(soundDat(), (std::vector<uint8_t>{p.music, p.effects}));
        // The music must start or stop along with its switch, not just be remembered as on or off.
        EXPECT_EQ(world.sound->mIsMusicPlaying(), p.music);
        EXPECT_EQ(tint("MusicButton"), p.music ? options->soundColorOnState : options->soundColorOffState);
        EXPECT_EQ(tint("SoundButton"), p.effects ? options->soundColorOnState : options->soundColorOffState);
    }
}

TEST_F(Options, TurningSoundOffStopsEveryEffectAndOnPlaysTheClick) {
    // A sound still playing is needed here, so that its end can only come from the button.
    world.sound->mPlaySound(clGameDefs::cSOUND_GOAL, true);
    ASSERT_TRUE(world.sound->mIsSoundPlaying(clGameDefs::cSOUND_GOAL));
    world.tap("SoundButton");
    EXPECT_FALSE(world.sound->mIsSoundPlaying(clGameDefs::cSOUND_GOAL));
    // The click of the very press that turns effects off must stay silent too; the next press
    // turns them on first and is therefore heard.
    EXPECT_FALSE(world.sound->mIsSoundPlaying(clGameDefs::cSOUND_CLICK_TAP));
    world.tap("SoundButton");
    EXPECT_TRUE(world.sound->mIsSoundPlaying(clGameDefs::cSOUND_CLICK_TAP));
    EXPECT_TRUE(world.sound->mIsMusicPlaying());
}

TEST_F(Options, ResetTutorialSetsTheFlagAndShowsItsPopup) {
    // Turned off and saved first, so the 1 found in the file afterwards can only come from the
    // button.
    world.profile->mSetTutorial(false);
    world.profile->mSaveData();
    world.tap("TutorialButton");
    EXPECT_EQ(world.file("profiles.dat").at(4), 1);
    auto* popup = dynamic_cast<clPopupOk*>(world.menus->pPopupManager->GetPopupInstanceByID(1));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupType, clPopupManager::POPUP_ID_OK_A);
    EXPECT_EQ(popup->caption->text(), "Tutorial");
    EXPECT_EQ(popup->message->text(), "The tutorial will show\nnext time you\nplay the game!");
    EXPECT_EQ(popup->buttons[0].text->text(), "Ok");
    // An empty name means that OK just closes the popup and no result is posted.
    EXPECT_TRUE(popup->resultNotificationName.empty());
    world.steps(30);
    world.tap("ButtonA");
    EXPECT_EQ(world.menus->pPopupManager->GetPopupInstanceByID(1), nullptr);
}

// The unlock count of presses in a row unlocks every level and leaves the tutorial flag off; a
// sound or music press between starts the count again.
TEST_F(Options, TheUnlockCountOfTutorialPressesUnlocksEveryLevel) {
    constexpr int kCount = settings::cUNLOCK_ALL_LEVELS_PRESS_COUNT;
    // With a count of 1 the loop below would make no presses at all and prove nothing.
    ASSERT_GT(kCount, 1);
    for (const char* between : {"SoundButton", "MusicButton"}) {
        SCOPED_TRACE(between);
        world.tap(between);
        // One press short of the count, twice, with another button between. Were the count 5, that
        // is 4 and 4: without the restart the 8 presses would have passed 5 and unlocked the
        // levels.
        tapTutorial(kCount - 1);
        world.tap(between);
        tapTutorial(kCount - 1);
        EXPECT_TRUE(world.profile->mIsLevelLocked(15)) << "the count started again at the press between";
        EXPECT_TRUE(world.profile->mGetTutorial());
    }
    // The loop ends with the count one short, so this single press completes it.
    tapTutorial(1);
    world.step();
    for (int level = 0; level < clGameDefs::cNUMBER_OF_LEVELS; ++level) EXPECT_FALSE(world.profile->mIsLevelLocked(level));
    // A tutorial press normally turns the flag on, so the completing press has to leave it off in
    // the end.
    EXPECT_FALSE(world.profile->mGetTutorial());
    const std::vector<uint8_t> saved = world.file("profiles.dat");
    ASSERT_EQ(saved.size(), 182u);
    EXPECT_EQ(saved[4], 0) << "tutorial off, saved";
    // The lock byte of a level lies at 13 + 9 * level, which gives byte 148 for level 15.
    EXPECT_EQ(saved[13 + 9 * 15], 0) << "the last level unlocked, saved";
    // Back at 0 after the unlock, so a further round would need the full count again.
    EXPECT_EQ(options->pCheatCount, 0);
}

TEST_F(Options, TheCountStartsAgainEachTimeTheScreenOpens) {
    tapTutorial(settings::cUNLOCK_ALL_LEVELS_PRESS_COUNT - 1);
    world.tap("OptionsBackButton");
    world.waitFor(clMenuManager::SUB_IDX_MAIN_MENU);
    world.tap("OptionsButton");
    world.waitFor(clMenuManager::SUB_IDX_OPTIONS);
    // Together with the presses before leaving, this would reach the count if it were kept while
    // the screen is closed.
    tapTutorial(1);
    world.step();
    EXPECT_TRUE(world.profile->mIsLevelLocked(15));
}

}  // namespace
