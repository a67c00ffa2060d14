/*
 * Checks the local scores and achievements board in a running menu world, from the request down to
 * labels, pixels and touches. The fixture installs a drawing stage, points file storage at its own
 * folder and fills a player profile, which the board's code finds through clGameRefs. Tests ask
 * the wrapper or a service for a board, step the world so that it can open or close, and look at
 * the result. The wrapper's state and the data directory outlive a single test, so tear-down
 * resets both.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/managers/ManagerTemplates.h"
#include "content/menus/MenuWidgets.h"
#include "content/platform/SocialTemplates.h"
#include "engine/host/Stages.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "src/core/clAuxFunctions.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/popups/clPopupOk.h"
#include "src/persistence/clProfileManager.h"
#include "src/platform/clGameCenterWrapper.h"
#include "src/platform/clLocalSocialService.h"
#include "src/platform/clSocialBoard.h"
#include "tests/menus/Listener.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 432;
constexpr int kHeight = 768;
// Levels 1 to 6 won with these scores, level 7 open and not won yet, the rest locked.
constexpr int kWonScores[] = {2730, 1930, 2570, 2580, 1580, 1981};
constexpr int kOpenLevels = 7;

struct Rgb {
    int r, g, b;
};

// The game's menus on a phone-shaped picture, with a player profile that has some scores.
class ScoresDisplay : public ::testing::Test {
protected:
    menutest::MenuWorld world{kWidth, kHeight};
    clProfileManager* profile = nullptr;
    // The process id and the test name keep runs side by side apart, since set-up and tear-down
    // both delete the whole folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("gyro-scores-display-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // The order matters: the data directory is set before the profile manager exists, so its files
    // go to the test's folder, and the templates are registered before one of them is instantiated
    // by name.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        engine::files::setDataDirectory(dir.string());
        ASSERT_TRUE(engine::installStages(world.rt, {.draw = true, .width = kWidth, .height = kHeight}));
        world.camera->backgroundColor = {41.0f / 255.0f, 39.0f / 255.0f, 40.0f / 255.0f, 1.0f};
        content::registerManagerTemplates(world.rt);
        content::registerSocialTemplates(world.rt.templates());
        world.addIdleMenuManager();
        engine::SceneObject* object = world.rt.scene().instantiate("Managers/ProfileManager");
        ASSERT_NE(object, nullptr);
        profile = object->getComponent<clProfileManager>();
        clGameRefs::pProfileManager = profile;
        // Score calls go to the level chosen by mSetLevel, so each level is selected first. Six
        // scores meet seven open levels: index 6 is unlocked but gets no score, and stays the
        // selected level.
        for (int level = 0; level < kOpenLevels; ++level) {
            profile->mSetLevelUnlocked(level);
            profile->mSetLevel(level);
            if (level < static_cast<int>(std::size(kWonScores))) profile->mSetLevelScore(kWonScores[level]);
        }
        profile->mSetTotalScore();
    }
    void TearDown() override {
        clGameCenterWrapper::mRestoreDefaults();
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }

    // Looked up afresh on each call, because a closed board leaves the scene and a kept pointer
    // would then be stale. Null means that no board is there.
    clSocialBoard* board() {
        engine::SceneObject* o = world.rt.scene().find("SocialBoard");
        return o ? o->getComponent<clSocialBoard>() : nullptr;
    }
    // Reads the drawn colour at a world position, which must lie inside the picture because the
    // index is not checked.
    Rgb pixel(Vec2 world_) {
        std::vector<uint32_t> argb;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(engine::readScreen(world.rt, argb, w, h));
        const Vec2 s = world.screenOf(world_);
        // Screen y counts upwards while the rows are stored from the top, so y is turned round: y
        // 0 reads row 767 and y 767 reads row 0.
        const uint32_t p = argb[static_cast<size_t>(kHeight - 1 - static_cast<int>(s.y)) * kWidth + static_cast<int>(s.x)];
        return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
    // Press and release each get a step of their own, so the menus see them in separate frames.
    void tap(Vec2 at) {
        world.touchDown(at);
        world.step();
        world.touchUp(at);
        world.step();
    }
    void saveScreenshot(const char* name) {
        // Pictures are kept only when this variable is set; an ordinary run writes none.
        const char* out = std::getenv("GYRO_SCREENSHOT_DIR");
        if (!out) return;
        std::vector<uint32_t> argb;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(engine::readScreen(world.rt, argb, w, h));
        engine::savePng((std::filesystem::path(out) / name).string(), argb, w, h);
    }
};

TEST_F(ScoresDisplay, TheScoresButtonShowsEveryLevelsBestAndTheOverallScore) {
    clGameCenterWrapper::pInstance().mShowLocalLeaderboard();
    world.steps(90);
    clSocialBoard* shown = board();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title->text(), "Scores");
    ASSERT_EQ(shown->entryValues.size(), 16u);
    for (int level = 0; level < 16; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(shown->entryNames[level]->text(), std::to_string(level + 1));
        EXPECT_EQ(shown->entryValues[level]->text(),
                  clAuxFunctions::mFormatValue(int64_t{profile->mGetLevelBestScore(level)}));
        // Compares two truth values, so it fails both for a locked level in the normal colour and
        // for an open one that is muted. Index 6, open without a win, must not be muted.
        EXPECT_EQ(shown->entryValues[level]->color == shown->mutedColor, level >= kOpenLevels) << "locked levels are muted";
    }
    EXPECT_EQ(shown->entryValues[0]->text(), "2,730");
    EXPECT_EQ(shown->footerName->text(), "Overall");
    // 2730 + 1930 + 2570 + 2580 + 1580 + 1981 = 13371.
    EXPECT_EQ(shown->footerValue->text(), "13,371");

    // The picture: the panel in the middle, the menus dimmed around it.
    const Rgb panel = pixel({0.0f, 2.6f + 0.3f});
    EXPECT_GT(panel.g, 230);
    // The camera's background has red 41, so a value under 30 shows that something dark lies over
    // it.
    const Rgb outside = pixel({-2.4f, 4.8f});
    EXPECT_LT(outside.r, 30);
    saveScreenshot("scores.png");
}

TEST_F(ScoresDisplay, ItLiesOverAnOpenPopupAndATapClosesItWithoutPressingWhatLiesBehind) {
    menutest::Listener& listener = menutest::Listener::make(world.rt);
    const int popupId = world.popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "Hello", "A popup", "Ok", "NTF_RESULT");
    world.steps(30);
    // Read while the first popup still exists. The second popup is of the same kind, so its button
    // is expected at the same point, and the later taps reuse it.
    const Vec2 okAt = dynamic_cast<clPopupOk*>(world.popups->GetPopupInstanceByID(popupId))->buttons[0].button->transform().position().xy();

    // A menu button opens the board from its release, as the main menu's scores button does.
    engine::SceneObject& buttons = world.build([](engine::SceneObject& root) {
        content::menus::addButton(root, "Scores", {.position = {0.0f, 4.4f, 0.0f}, .touchUpNotification = "NTF_UP"});
    });
    // The board opens inside the handling of the release itself, which is the case where that same
    // release could also be taken as the tap that closes it.
    listener.onHeard = [](clNotification& n) {
        if (n.pName == "NTF_UP") clGameCenterWrapper::pInstance().mShowLocalLeaderboard();
    };
    world.popups->RequestDismissPopUp(popupId);
    world.step();
    tap(buttons.findChild("Scores")->transform().position().xy());
    ASSERT_NE(board(), nullptr);
    // Requested after the board is open, so the popup has to come up behind it. The 60 steps also
    // give a wrongly started closing time to show.
    const int secondPopup = world.popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "Hello", "A popup", "Ok", "NTF_RESULT");
    world.steps(60);
    ASSERT_NE(board(), nullptr);
    EXPECT_FALSE(board()->mIsClosing()) << "the release that opened it does not close it";
    EXPECT_GT(pixel(okAt + Vec2{0.8f, 0.0f}).g, 200) << "the board's panel covers the popup's coral button";

    tap(okAt);
    EXPECT_EQ(listener.count("NTF_RESULT"), 0) << "the popup behind was not pressed";
    ASSERT_NE(board(), nullptr);
    EXPECT_TRUE(board()->mIsClosing());
    // Closing takes a while: right after the tap the board still exists and reports that it is
    // closing, and only after these steps is it gone.
    world.steps(40);
    EXPECT_EQ(board(), nullptr);

    // The same tap as before, now with no board in the way, so it reaches the popup's button and
    // the result is heard once.
    tap(okAt);
    EXPECT_EQ(listener.count("NTF_RESULT"), 1) << "the popup takes touches again";
    EXPECT_EQ(world.popups->GetPopupInstanceByID(secondPopup), nullptr);
}

TEST_F(ScoresDisplay, WithoutAProfileNothingOpensAndTheGameGoesOn) {
    clGameRefs::pProfileManager = nullptr;
    engine::LogCapture log;
    // Quiet just around the call whose error is expected; the capture must still receive the line.
    engine::Log::setQuiet(true);
    clGameCenterWrapper::pInstance().mShowLocalLeaderboard();
    engine::Log::setQuiet(false);
    world.step();
    EXPECT_EQ(board(), nullptr);
    EXPECT_TRUE(log.contains("ERROR: No profile to show the scores of"));
}

TEST_F(ScoresDisplay, TheLocalServiceKeepsWhatItIsToldForTheRun) {
    clLocalSocialService service;
    std::vector<bool> answers;
    const auto note = [&answers](bool ok) { answers.push_back(ok); };
    service.mReportScore(500, "board", note);
    service.mReportProgress("first-win", 50.0, note);
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "nothing before the player is known";

    answers.clear();
    service.mAuthenticate(note);
    EXPECT_TRUE(service.mIsAuthenticated());
    service.mReportScore(500, "board", note);
    // A lower score is accepted with a true answer but does not replace the 500 already kept.
    service.mReportScore(300, "board", note);
    EXPECT_EQ(service.mGetReportedScore("board"), 500);
    // 150 is held at 100, and the 20 that follows cannot lower it, though both are answered with
    // true.
    service.mReportProgress("first-win", 150.0, note);
    service.mReportProgress("first-win", 20.0, note);
    service.mReportProgress("all-levels", 37.5, note);
    // Not a number is the one report refused after sign-in, and the 37.5 before it stays.
    service.mReportProgress("all-levels", std::nan(""), note);
    // In order: the sign-in, two scores, three valid progress reports, then the refused one.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, true, false}));
    std::vector<clSocialService::stAchievement> loaded;
    service.mLoadAchievements([&loaded](std::vector<clSocialService::stAchievement> a) { loaded = std::move(a); });
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].pPercentComplete, 100.0) << "clamped, and never taken back";
    EXPECT_TRUE(loaded[0].pCompleted);
    EXPECT_EQ(loaded[1].pPercentComplete, 37.5);
    EXPECT_FALSE(loaded[1].pCompleted);

    service.mShowAchievements();
    world.step();
    ASSERT_NE(service.mOpenBoard(), nullptr);
    // 37.5 appears as 37, so the fraction is cut and not rounded up.
    EXPECT_EQ(service.mOpenBoard()->message->text(), "first-win  100%\nall-levels  37%\n");
    // Counts completed achievements against those reported: only first-win reached 100.
    EXPECT_EQ(service.mOpenBoard()->footerValue->text(), "1 of 2");
    EXPECT_FALSE(service.mOpenBoard()->entrySlots[0]->activeSelf()) << "no grid for achievements";
}

}  // namespace
