/*
 * Plays the game from start-up to the main menu and on through play, results, pause and reset,
 * checking the controller's state after each move. A test steps frames through the fixture's wait
 * helpers, presses buttons by screen and name, and then reads the shared state in clGameData and
 * clGameRefs, the screen shown and the profile as saved on disk. Because time moves only in whole
 * frames, durations are checked as exact frame counts. Each test goes to the main menu first,
 * since the presses need a screen that is up.
 */
#include <cstring>
#include <string>
#include <vector>

#include "src/core/clNotificationCenter.h"
#include "src/platform/clAdManager.h"
#include "tests/flow/FlowWorld.h"

namespace flowtest {
namespace {

using Prg = clGameManager::enPrgCtrl;
// Short names for the menu manager's screen indices, used for pressing buttons as well as for
// comparing with the screen shown or requested.
constexpr int kMain = clMenuManager::SUB_IDX_MAIN_MENU;
constexpr int kGameOver = clMenuManager::SUB_IDX_GAME_OVER;
constexpr int kVictory = clMenuManager::SUB_IDX_VICTORY;
constexpr int kTutorial = clMenuManager::SUB_IDX_TUTORIAL;
constexpr int kPause = clMenuManager::SUB_IDX_PAUSE;
constexpr int kLevelSelect = clMenuManager::SUB_IDX_LEVEL_SELECT;

// Copies the four bytes instead of casting the pointer, as an offset in the saved profile need not
// be aligned for an int32_t. The value is read in the host's byte order, and the caller must pass
// an offset with four bytes left after it.
int32_t intAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// Adds to the shared flow world what these tests ask about: which effects sound or are paused, and
// how many frames a wait or a fade takes. The parameterised suites below derive from it.
class GameFlow : public FlowWorld {
protected:
    // The clip names of the effects now playing.
    std::vector<std::string> effectsPlaying() {
        std::vector<std::string> names;
        // Entry 0 of pAudio is left out, so whatever it plays is not listed as an effect.
        for (size_t i = 1; i < sound().pAudio.size(); ++i) {
            const engine::AudioSource& source = *sound().pAudio[i].pSource;
            if (source.clip && source.isPlaying()) names.push_back(source.clip->name());
        }
        return names;
    }
    // Turns a cSOUND_ index into its clip's name, the key by which the sources are matched here.
    std::string effectName(int index) { return sound().pSoundList[static_cast<size_t>(index)]->name(); }
    // Answers for the first source holding the clip. It gives false when no source holds it too,
    // so only a true result proves that the effect is both there and paused.
    bool effectPaused(int index) {
        for (const auto& entry : sound().pAudio)
            if (entry.pSource->clip && entry.pSource->clip->name() == effectName(index)) return entry.pPaused;
        return false;
    }
    void waitForScreen(int index) {
        runUntil([&] { return shownScreen() == index; });
    }
    // Waits for the screen and the controller's menu state together; the screen index alone does
    // not tell whether the controller is back at Idle.
    void waitForMainMenu() {
        runUntil([&] { return shownScreen() == kMain && flow().pMainMenu == clGameManager::enMenuCtrl::Idle; });
    }
    // Frames until the veil, now at `from`, has come to `to`.
    int fade(float from, float to) {
        // A call that comes too late would count too few frames, so the starting value is checked
        // first. Both ends are compared exactly, which works because the fade is expected to
        // settle on 0 and 1 themselves.
        EXPECT_EQ(veil(), from) << "frame " << frameNo;
        return runUntil([&] { return veil() == to; });
    }
};

TEST_F(GameFlow, TheFirstPlayShowsTheTutorialAndSpendsItsFlagFirst) {
    startToMainMenu();
    ASSERT_TRUE(profile().mGetTutorial());
    ASSERT_EQ(profileOnDisk()[profileFile::kTutorial], 1);

    press(kMain, "Play");
    EXPECT_EQ(clGameData::pGame.pStart, clGameData::enGameStart::Tutorial);
    EXPECT_EQ(profileOnDisk()[profileFile::kTutorial], 0) << "saved before anything is played";
    waitForScreen(kTutorial);
    EXPECT_FALSE(playEngine());
    EXPECT_EQ(flow().pMainMenu, clGameManager::enMenuCtrl::Idle);

    // The tutorial's play button: the screens go, the screen fades to black, the play begins.
    press(kTutorial, "Play");
    EXPECT_EQ(flow().pMainMenu, clGameManager::enMenuCtrl::FadeOut);
    // The limit on frameNo ends the loop if the play engine never appears.
    while (!playEngine() && frameNo < 4000) {
        EXPECT_EQ(clGameData::pGame.pStart, clGameData::enGameStart::Tutorial) << "until the level's reset";
        frame();
    }
    // The frame that made the play engine also put pStart back to Null: before that frame the loop
    // still saw Tutorial.
    EXPECT_EQ(clGameData::pGame.pStart, clGameData::enGameStart::Null);
    EXPECT_FALSE(sound().mIsMusicPlaying());
    waitForPlay();
    EXPECT_EQ(flow().pPrgCtrl, Prg::Game);
    EXPECT_EQ(menus().pCurrentState, clMenuManager::OFFLINE);
    EXPECT_EQ(shownScreen(), clMenuManager::SUB_IDX_NONE);
    EXPECT_EQ(clGameData::pProperties.pLevel, 0);
}

// The journey with the description's typical timings, at 64 frames a second.
TEST_F(GameFlow, TypicalTimingsInFrames) {
    startToMainMenu();
    // With the flag cleared, Play leads straight to the fade, so no tutorial screen adds frames to
    // the counts below.
    profile().mSetTutorial(false);

    // Play starts after a 0.5 s fade to black, then a 1 s fade from black.
    const uint64_t reclaims = rt.time().memoryReclaimRequests;
    press(kMain, "Play");
    // At 64 frames a second this is 64 / 2 + 1 = 33 frames.
    EXPECT_EQ(fade(0.0f, 1.0f), kFramesPerSecond / 2 + 1) << "one frame step starts the fade";
    EXPECT_FALSE(playEngine());
    frame();
    EXPECT_TRUE(playEngine()) << "the play objects come once the screen is black";
    EXPECT_EQ(rt.time().memoryReclaimRequests, reclaims + 1) << "freed memory is handed back behind the black";
    EXPECT_EQ(flow().pPrgCtrl, Prg::Start);
    EXPECT_EQ(fade(1.0f, 0.0f), kFramesPerSecond);
    // One frame step sees the fade over, the next switches the engine on.
    frame();
    EXPECT_FALSE(playEngine()->pEnabled);
    frame();
    EXPECT_TRUE(playEngine()->pEnabled);
    EXPECT_EQ(flow().pPrgCtrl, Prg::Game);

    // The results come 0.5 s after the level ends.
    waitForPlay();
    winLevel();
    ASSERT_EQ(flow().pPrgCtrl, Prg::Victory);
    // 32 frames from the end of the level to the request for the results; the screen itself may
    // come in later.
    EXPECT_EQ(runUntil([&] { return menus().GetRequestedMenuIndex() == kVictory; }), kFramesPerSecond / 2);
    EXPECT_EQ(flow().pPrgCtrl, Prg::Null);

    // A reset takes the 0.5 s fade plus three frame steps: the fade seen over, the shared state
    // reset, the play objects destroyed; the next step starts the play again.
    press(kVictory, "Retry");
    // Taken before the reset, because the shared reference is later filled by a new engine. This
    // one follows the old object and reads as empty once that is destroyed.
    engine::Ref<engine::SceneObject> oldEngine = clGameRefs::pEngine.pObject.get();
    EXPECT_EQ(fade(0.0f, 1.0f), kFramesPerSecond / 2 + 1);
    frames(3);
    EXPECT_FALSE(oldEngine);
    EXPECT_FALSE(playEngine());
    EXPECT_EQ(rt.time().memoryReclaimRequests, reclaims + 2) << "and again once the play objects are gone";
    // The fourth frame after the full fade; the three before it must leave no engine behind.
    frame();
    EXPECT_TRUE(playEngine());
    EXPECT_EQ(flow().pPrgCtrl, Prg::Start);
}

TEST_F(GameFlow, AWonLevelAddsTokensUnlocksTheNextAndSaves) {
    startToMainMenu();
    playFromMainMenu();
    clGameData::pProperties.pTokens = 3;  // nothing pays tokens yet; the controller banks them all the same
    // Levels count from 0, so index 1 is the second level, the one that winning level 0 should
    // open.
    ASSERT_TRUE(profile().mIsLevelLocked(1));

    winLevel();
    EXPECT_EQ(flow().pPrgCtrl, Prg::Victory);
    EXPECT_FALSE(clGameData::pGame.pRunning);
    EXPECT_FALSE(clGameRefs::pHUD.pScript->pEnabled);
    EXPECT_EQ(profile().mGetShopTokens(), 3);
    EXPECT_TRUE(profile().mIsLevelUnlocked(1));
    // The file is read as well as the profile in memory, so an unlock or a token that was never
    // saved would show. Flag 1 must be cleared and flag 2 still set: one win opens one level.
    const std::vector<uint8_t> saved = profileOnDisk();
    EXPECT_EQ(saved[profileFile::lockedFlag(1)], 0);
    EXPECT_EQ(saved[profileFile::lockedFlag(2)], 1);
    EXPECT_EQ(intAt(saved, profileFile::kTokens), 3);

    waitForScreen(kVictory);
    // Next: level 2, chosen and saved, is played.
    press(kVictory, "Next");
    waitForPlay();
    EXPECT_EQ(clGameData::pProperties.pLevel, 1);
    EXPECT_EQ(intAt(profileOnDisk(), profileFile::kChosenLevel), 1);
}

TEST_F(GameFlow, ALostLevelSavesNothingAndLeadsBackToTheSameMainMenu) {
    startToMainMenu();
    playFromMainMenu();
    // Taken once play is running, so the tutorial flag that the first play saves is already in it
    // and any later difference comes from the loss.
    const std::vector<uint8_t> before = profileOnDisk();
    loseLevel();
    frame();
    EXPECT_EQ(flow().pPrgCtrl, Prg::GameOver);
    waitForScreen(kGameOver);
    EXPECT_EQ(profileOnDisk(), before);
    EXPECT_TRUE(profile().mIsLevelLocked(1));

    // Kept only to compare addresses: the menu manager must outlive the reset that destroys the
    // engine and the HUD.
    const engine::SceneObject* menuObject = clGameRefs::pMenuManager.pObject.get();
    press(kGameOver, "Menu");
    waitForMainMenu();
    EXPECT_EQ(clGameRefs::pMenuManager.pObject.get(), menuObject);
    // Once at start-up and once for this return.
    EXPECT_EQ(logs.count("Game flow: main menu"), 2);
    EXPECT_TRUE(sound().mIsMusicPlaying()) << "the menu music starts again";
    EXPECT_FALSE(clGameRefs::pEngine.pObject);
    EXPECT_FALSE(clGameRefs::pHUD.pObject);
    // Looked up by name too, as an empty reference alone would not show that the object has left
    // the scene.
    EXPECT_EQ(rt.scene().find("Engine"), nullptr);
    EXPECT_EQ(rt.scene().find("HUD"), nullptr);

    // The tutorial was spent on the first play: play goes straight in now.
    screenJournal().clear();
    // The journal was emptied just before, so its lines from here on belong to this second play
    // alone.
    press(kMain, "Play");
    waitForPlay();
    for (const std::string& line : screenJournal()) EXPECT_EQ(line.find("SubTutorial"), std::string::npos) << line;
    EXPECT_EQ(clGameData::pGame.pStart, clGameData::enGameStart::Null);
}

// One of the last two levels and what a win there should lead to. Buttons count from 1 and levels
// from 0, so "Level15" plays level 14.
struct LastLevelsCase {
    const char* button;  // on the level select screen
    int level;
    bool nextUnlocked;
    int nextPlayed;  // after the victory screen's next button; -1: the main menu
};

class LastLevels : public GameFlow, public ::testing::WithParamInterface<LastLevelsCase> {};

TEST_P(LastLevels, VictoryUnlocksWhatFollowsAndNextGoesOn) {
    const LastLevelsCase c = GetParam();
    startToMainMenu();
    press(kMain, "Levels");
    press(kLevelSelect, c.button);
    waitForPlay();
    ASSERT_EQ(clGameData::pProperties.pLevel, c.level);
    // The locks are recorded rather than assumed, so the check after the win holds whatever the
    // profile started with.
    std::vector<bool> locksBefore;
    for (int level = 0; level < clGameDefs::cNUMBER_OF_LEVELS; ++level) locksBefore.push_back(profile().mIsLevelLocked(level));

    winLevel();
    waitForScreen(kVictory);
    for (int level = 0; level < clGameDefs::cNUMBER_OF_LEVELS; ++level) {
        const bool unlockedNow = c.nextUnlocked && level == c.level + 1;
        // A level stays locked if it was locked before and is not the one just opened. After
        // winning level 14, level 15 must be open and the others as they were; after level 15,
        // nothing may change.
        EXPECT_EQ(profile().mIsLevelLocked(level), locksBefore[static_cast<size_t>(level)] && !unlockedNow) << level;
        EXPECT_EQ(profileOnDisk()[profileFile::lockedFlag(level)], profile().mIsLevelLocked(level) ? 1 : 0) << level;
    }

    press(kVictory, "Next");
    if (c.nextPlayed >= 0) {
        waitForPlay();
        EXPECT_EQ(clGameData::pProperties.pLevel, c.nextPlayed);
    } else {
        waitForMainMenu();
        EXPECT_FALSE(playEngine());
        EXPECT_EQ(profile().mGetLevel(), c.level) << "the level stays the last one";
    }
}

// Level 14 still has a successor to open and play; level 15 has none, so Next goes to the main
// menu. The button doubles as the test's name, which must be letters and digits.
INSTANTIATE_TEST_SUITE_P(FifteenAndSixteen, LastLevels,
                         ::testing::Values(LastLevelsCase{"Level15", 14, true, 15}, LastLevelsCase{"Level16", 15, false, -1}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(GameFlow, PauseStopsThePlayAndBringsThePauseScreen) {
    startToMainMenu();
    playFromMainMenu();
    // The start sound must still be playing here, or the pause would have no effect to hold.
    ASSERT_TRUE(sound().mIsSoundPlaying(clGameDefs::cSOUND_START));

    tapPause();
    EXPECT_TRUE(clGameData::pPaused);
    EXPECT_TRUE(flow().pPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(effectPaused(clGameDefs::cSOUND_START));
    // The menu manager goes on while paused: with no screen shown, the pause screen comes in two
    // frame steps.
    EXPECT_EQ(runUntil([&] { return shownScreen() == kPause; }), 2);
    const float clock = clGameData::pProperties.pTime;
    // A whole second of frames, over which the level's clock must not move at all.
    frames(kFramesPerSecond);
    EXPECT_EQ(clGameData::pProperties.pTime, clock);
    EXPECT_EQ(flow().pPrgCtrl, Prg::Game);

    // While paused, the HUD's button posts nothing.
    tapPause();
    EXPECT_TRUE(clGameData::pPaused);
}

struct ResumeCase {
    const char* name;
    bool byButton;  // the pause screen's continue button, or a second NTF_PAUSE
};

class Resume : public GameFlow, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Resume, EndsThePauseAndClearsTheScreen) {
    startToMainMenu();
    playFromMainMenu();
    // Posted directly, without the HUD's button, which posts nothing while paused and so could not
    // send the second one.
    clNotificationCenter::PostNotification(nullptr, "NTF_PAUSE");
    EXPECT_TRUE(clGameData::pPaused);
    waitForScreen(kPause);
    const float clock = clGameData::pProperties.pTime;

    if (GetParam().byButton)
        press(kPause, "Continue");
    else
        clNotificationCenter::PostNotification(nullptr, "NTF_PAUSE");
    EXPECT_FALSE(clGameData::pPaused);
    EXPECT_FALSE(flow().pPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    runUntil([&] { return menus().pCurrentState == clMenuManager::OFFLINE; });
    EXPECT_EQ(shownScreen(), clMenuManager::SUB_IDX_NONE);
    frames(4);
    // The clock counts down, so a smaller value means that it is running.
    EXPECT_LT(clGameData::pProperties.pTime, clock) << "the clock runs again";
    EXPECT_EQ(flow().pPrgCtrl, Prg::Game);
}

INSTANTIATE_TEST_SUITE_P(Ways, Resume, ::testing::Values(ResumeCase{"SecondPause", false}, ResumeCase{"Continue", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* button;
    bool toMainMenu;
};

class LeaveFromPause : public GameFlow, public ::testing::WithParamInterface<LeaveCase> {};

// Both buttons take the same path up to the black screen: pause ended, play switched off, sound
// reset, fade. They part only after it.
TEST_P(LeaveFromPause, UnpausesResetsTheSoundTapsAndFades) {
    const LeaveCase c = GetParam();
    startToMainMenu();
    playFromMainMenu();
    tapPause();
    waitForScreen(kPause);

    press(kPause, c.button);
    EXPECT_FALSE(clGameData::pPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The time scale is back at 1 and no longer holds the level still, so the engine and the HUD
    // have to be off while the screen fades.
    EXPECT_FALSE(playEngine()->pEnabled);
    EXPECT_FALSE(clGameRefs::pHUD.pScript->pEnabled);
    // The reset stopped every effect (the start sound, the button's own tap); the tap after it plays.
    EXPECT_EQ(effectsPlaying(), std::vector<std::string>{effectName(clGameDefs::cSOUND_CLICK_TAP)});
    EXPECT_EQ(flow().pPrgCtrl, Prg::Reset);
    EXPECT_EQ(flow().pResetGame, clGameManager::enResetGame::FadeOut);
    EXPECT_EQ(fade(0.0f, 1.0f), kFramesPerSecond / 2 + 1);

    if (c.toMainMenu) {
        waitForMainMenu();
        EXPECT_FALSE(playEngine());
    } else {
        waitForPlay();
        EXPECT_EQ(flow().pPrgCtrl, Prg::Game);
    }
    // Neither way out changes the chosen level.
    EXPECT_EQ(clGameData::pProperties.pLevel, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveFromPause, ::testing::Values(LeaveCase{"Menu", true}, LeaveCase{"Retry", false}),
                         [](const auto& info) { return std::string(info.param.button); });

struct InterstitialCase {
    const char* name;
    bool loaded;
};

class Interstitial : public GameFlow, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(Interstitial, ComesBeforeTheResultsOnlyWhenDueAndLoaded) {
    // The double and its answer are set before start-up, so a request made while the game loads
    // already meets them.
    AdServiceDouble& service = useAdService();
    service.interstitialFill = GetParam().loaded;
    startToMainMenu();
    playFromMainMenu();
    loseLevel();
    frame();
    ASSERT_EQ(flow().pPrgCtrl, Prg::GameOver);
    EXPECT_TRUE(clGameRefs::pAdManager->pRequest.pInterstitial) << "the first finished level of a run is due";

    // The half second after the level's end is the same with or without an advert; what differs is
    // what comes at its end.
    EXPECT_EQ(runUntil([&] { return flow().pPrgCtrl == Prg::Null; }), kFramesPerSecond / 2);
    if (!GetParam().loaded) {
        EXPECT_EQ(menus().GetRequestedMenuIndex(), kGameOver) << "the results as usual";
        waitForScreen(kGameOver);
        return;
    }
    // Fatal on failure, since the next line reads through the pointer.
    ASSERT_NE(service.interstitial, nullptr);
    EXPECT_EQ(service.interstitial->shows, 1);
    frames(kFramesPerSecond);
    EXPECT_EQ(menus().GetRequestedMenuIndex(), clMenuManager::SUB_IDX_NONE) << "no results while the advert shows";
    EXPECT_EQ(shownScreen(), clMenuManager::SUB_IDX_NONE);

    // Closing the advert is what brings the results, while the controller stays at Null.
    service.closeInterstitial();
    waitForScreen(kGameOver);
    EXPECT_EQ(flow().pPrgCtrl, Prg::Null);
}

INSTANTIATE_TEST_SUITE_P(Loads, Interstitial,
                         ::testing::Values(InterstitialCase{"DueAndLoaded", true}, InterstitialCase{"DueButNotLoaded", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flowtest
