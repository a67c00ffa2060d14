#include "journeys/JourneyKit.h"

namespace journeys {
namespace {

using namespace at;

std::string lastOf(const std::vector<std::string>& texts) { return texts.empty() ? std::string() : texts.back(); }

// A first start on an empty data directory, without adverts: the splash, the main menu, play,
// the tutorial, level 1 won by a person's plan of the level solver, the victory's count-up, next, level 2 lost by
// waiting, game over, try again, pause, menu and the main menu again.
TEST(Journey, FromTheSplashThroughTwoLevelsAndBackToTheMainMenu) {
    installed::Folder data("first-start-data");
    Journey j("first-start", {"--ads off", "--consent not-required"}, data.path());
    const uint64_t menu = j.waitFor("screen", "SubMain", 0);
    j.tap(menu + kSettle, kPlay);
    const uint64_t tutorial = j.waitFor("screen", "SubTutorial", menu);
    j.tap(tutorial + kSettle, kTutorialPlay);
    const uint64_t level1 = j.waitFor("sound", "03_start", tutorial);
    j.play(planFor(0), level1);
    const uint64_t victory = j.waitFor("screen", "SubVictory", level1);
    j.tap(victory + 4 * kSettle, kNext);
    const uint64_t level2 = j.waitFor("sound", "03_start", victory + 4 * kSettle);
    const uint64_t gameOver = j.waitFor("screen", "SubGameOver", level2, 60 * 60 * 2);
    j.tap(gameOver + kSettle, kTryAgain);
    const uint64_t again = j.waitFor("sound", "03_start", gameOver);
    j.tap(again + kSettle, kPauseButton);
    const uint64_t pause = j.waitFor("screen", "SubPause", again);
    j.tap(pause + kSettle, kPauseMenu);
    const uint64_t backHome = j.waitFor("screen", "SubMain", pause);
    j.picture(30, "splash");
    j.picture(menu + kSettle - 1, "first-main-menu");
    j.picture(tutorial + kSettle - 1, "first-tutorial");
    j.picture(level1 + 30, "first-level-1");
    j.picture(victory + 4 * kSettle - 1, "first-victory");
    j.picture(gameOver + kSettle - 1, "first-game-over");
    j.picture(pause + kSettle - 1, "first-pause");
    const Trace& t = j.finish(backHome + kSettle);

    // What the player saw, in order.
    EXPECT_EQ(t.lines().front().detail, "Splash");
    std::vector<std::string> screens;
    for (const TraceLine& l : t.all("screen", "")) screens.push_back(l.detail);
    EXPECT_EQ(screens, (std::vector<std::string>{"Splash", "SubMain", "SubTutorial", "SubVictory", "SubGameOver",
                                                  "SubPause", "SubMain"}));
    // The level's number in the HUD, and the time running out in level 2.
    EXPECT_EQ(lastOf(t.label("Level", level1 - 100, level1)), "01");
    EXPECT_EQ(lastOf(t.label("Level", victory, level2)), "02");
    EXPECT_EQ(lastOf(t.label("Time", level2, gameOver)), "00.00");
    // Level 1 won by the plan: four hops, the goal, and the score counted up to the plan's.
    EXPECT_EQ(t.all("sound", "04_move", level1, victory).size(), 4u);
    EXPECT_EQ(t.all("sound", "01_death", level1, victory).size(), 0u);
    EXPECT_EQ(t.all("sound", "02_goal", level1, victory).size(), 1u);
    const std::vector<std::string> score = t.label("ScoreValue", victory, level2);
    ASSERT_GT(score.size(), 3u) << "the score counts up";
    EXPECT_EQ(score.front(), "0");
    EXPECT_NEAR(ungrouped(lastOf(score)), planFor(0).score, 1);
    EXPECT_GT(t.all("sound", "00_click_tap", victory, victory + 4 * kSettle).size(), 3u) << "clicks while it counts";
    // Level 2 lost by waiting: the time-out, then the game over's message.
    EXPECT_EQ(t.all("sound", "06_out_of_time", level2, gameOver).size(), 1u);
    EXPECT_EQ(lastOf(t.label("Message", gameOver, gameOver + kSettle)), "time's up!");
    // The menu music at each menu, and the paused level's pause.
    EXPECT_GE(t.all("sound", "00_calm_orbit").size(), 4u);
    EXPECT_EQ(lastOf(t.label("Title", pause, pause + kSettle)), "paused");

    const Profile p(data.path() / "profiles.dat");
    ASSERT_EQ(p.bytes.size(), 182u);
    EXPECT_FALSE(p.tutorial());
    EXPECT_FALSE(p.locked(0));
    EXPECT_FALSE(p.locked(1)) << "level 2 unlocked";
    EXPECT_TRUE(p.locked(2));
    EXPECT_EQ(p.bestScore(0), ungrouped(lastOf(score)));
    EXPECT_EQ(p.lastScore(0), p.bestScore(0));
    EXPECT_EQ(p.bestScore(1), 0);
    EXPECT_EQ(p.chosenLevel(), 1);
    EXPECT_EQ(p.totalScore(), p.bestScore(0));
    EXPECT_EQ(installed::readBytes(data.path() / "sound.dat"), (std::vector<uint8_t>{1, 1}));
}

}  // namespace
}  // namespace journeys
