#include <algorithm>

#include "journeys/JourneyKit.h"

namespace journeys {
namespace {

using namespace at;

bool anyLine(const std::vector<TraceLine>& lines) { return !lines.empty(); }

// The first start, shortened: the tutorial, level 1 won by its plan, next, and from level 2's
// pause screen back to the main menu. What a returning player finds comes from it.
void firstSession(const fs::path& data) {
    Journey j("first-session", {"--ads off", "--consent not-required"}, data);
    const uint64_t menu = j.waitFor("screen", "SubMain", 0);
    j.tap(menu + kSettle, kPlay);
    const uint64_t tutorial = j.waitFor("screen", "SubTutorial", menu);
    j.tap(tutorial + kSettle, kTutorialPlay);
    const uint64_t level = j.waitFor("sound", "03_start", tutorial);
    j.play(planFor(0), level);
    const uint64_t victory = j.waitFor("screen", "SubVictory", level);
    j.tap(victory + 4 * kSettle, kNext);
    const uint64_t level2 = j.waitFor("sound", "03_start", victory + 4 * kSettle);
    j.tap(level2 + kSettle, kPauseButton);
    const uint64_t pause = j.waitFor("screen", "SubPause", level2 + kSettle);
    j.tap(pause + kSettle, kPauseMenu);
    const uint64_t back = j.waitFor("screen", "SubMain", pause);
    j.finish(back + kSettle);
}

// Pixels of the level select's gold "last level" number on a level's block.
int goldPixels(const std::vector<uint32_t>& px, int level) {
    const Point p = at::levelBlock(level);
    int n = 0;
    for (int y = p.y - 30; y < p.y + 5; ++y)
        for (int x = p.x - 20; x < p.x + 20; ++x) {
            const uint32_t c = px[size_t(y * 576 + x)];
            n += (c >> 16 & 255) > 200 && (c >> 8 & 255) > 160 && (c & 255) < 90;
        }
    return n;
}

// The options' two switches, then the level select refusing a locked level, then the scores.
TEST(Journey, TheSoundSwitchesTheLevelSelectAndTheScoresBoard) {
    installed::Folder data("menus-data");
    Journey j("menus", {"--ads off", "--consent not-required"}, data.path());
    const uint64_t menu = j.waitFor("screen", "SubMain", 0);
    j.tap(menu + kSettle, kOptions);
    const uint64_t options = j.waitFor("screen", "SubOptions", menu);
    const uint64_t musicOff = options + kSettle, soundOff = musicOff + 30, quiet = soundOff + 30;
    j.tap(musicOff, kMusic);  // the music off
    j.tap(soundOff, kSound);  // both flipped: the music on again, the effects off
    j.tap(quiet, kOptionsBack);
    const uint64_t menuAgain = j.waitFor("screen", "SubMain", quiet);
    j.tap(menuAgain + kSettle, kLevels);
    const uint64_t levels = j.waitFor("screen", "SubLevelSelect", menuAgain);
    const uint64_t locked = levels + kSettle;
    j.tap(locked, levelBlock(1));
    j.tap(locked + kSettle, kLevelsBack);
    const uint64_t menuThird = j.waitFor("screen", "SubMain", locked + kSettle);
    j.tap(menuThird + kSettle, kScores);
    const uint64_t scores = j.waitFor("popup", "SocialBoard", menuThird);
    j.tap(scores + kSettle, kField);  // a tap anywhere closes it
    const Trace& t = j.finish(scores + 2 * kSettle);

    // Music off: nothing new is heard; the sound button brings the music back and silences the
    // effects, so no click is heard from then on, not even the buttons'.
    EXPECT_FALSE(anyLine(t.all("sound", "", musicOff + 1, soundOff)));
    EXPECT_TRUE(anyLine(t.all("sound", "00_calm_orbit", soundOff, soundOff + 2)));
    EXPECT_FALSE(anyLine(t.all("sound", "00_click_tap", soundOff + 1)));
    // The locked level: no play, the level select stays until its back button.
    EXPECT_EQ(t.all("screen", "", locked, locked + kSettle).size(), 0u);
    EXPECT_FALSE(anyLine(t.all("label", "Level: ", locked)));
    // The scores board: a line for each of the 16 levels and the overall score.
    EXPECT_EQ(t.label("Title", scores, scores + 1), (std::vector<std::string>{"Scores"}));
    EXPECT_EQ(t.label("Name", scores, scores + 1).size(), 16u);
    EXPECT_EQ(t.label("Value", scores, scores + 1), std::vector<std::string>(16, "0"));

    EXPECT_EQ(installed::readBytes(data.path() / "sound.dat"), (std::vector<uint8_t>{1, 0}));
    EXPECT_TRUE(Profile(data.path() / "profiles.dat").locked(1));
}

// A second start after a first session and a change of the sound switches: no tutorial, level 1
// kept with its best, the music as it was left, level 2 (the one chosen last) lit in the level
// select and played by the main menu's play; the window losing the focus pauses it.
TEST(Journey, AReturningPlayerFindsTheirProfileAndSoundAsTheyLeftThem) {
    installed::Folder data("returning-data");
    firstSession(data.path());
    installed::Folder seen("returning-seen");
    {
        Journey switches("switches", {"--ads off", "--consent not-required"}, data.path());
        const uint64_t menu = switches.waitFor("screen", "SubMain", 0);
        switches.tap(menu + kSettle, kOptions);
        const uint64_t options = switches.waitFor("screen", "SubOptions", menu);
        switches.tap(options + kSettle, kMusic);
        switches.finish(options + 2 * kSettle);
    }
    ASSERT_EQ(installed::readBytes(data.path() / "sound.dat"), (std::vector<uint8_t>{0, 1}));

    Journey j("returning", {"--ads off", "--consent not-required"}, data.path());
    const uint64_t menu = j.waitFor("screen", "SubMain", 0);
    j.tap(menu + kSettle, kLevels);
    const uint64_t levels = j.waitFor("screen", "SubLevelSelect", menu);
    j.snapshot(levels + kSettle - 1, "levels");
    j.tap(levels + kSettle, kLevelsBack);
    const uint64_t home = j.waitFor("screen", "SubMain", levels + kSettle);
    j.tap(home + kSettle, kPlay);
    const uint64_t level = j.waitFor("label", "Level: 02", home + kSettle);
    const uint64_t started = j.waitFor("sound", "03_start", level);
    const uint64_t away = started + kSettle;
    j.script("focus-lost", away);
    const uint64_t pause = j.waitFor("screen", "SubPause", away);
    j.script("focus-gained", pause + kSettle);
    j.tap(pause + 2 * kSettle, kContinue);
    const Trace& t = j.finish(pause + 3 * kSettle);

    // A main menu without its music, and no tutorial on the way to the level.
    EXPECT_FALSE(anyLine(t.all("screen", "SubTutorial")));
    EXPECT_FALSE(anyLine(t.all("sound", "00_calm_orbit")));
    EXPECT_TRUE(anyLine(t.all("sound", "00_click_tap", menu)));
    // Level 1's best in its block, level 2 open, level 3 still locked.
    const std::vector<std::string> bests = t.label("Score", levels, levels + kSettle);
    ASSERT_EQ(bests.size(), 16u);
    EXPECT_NEAR(std::atoi(bests[0].c_str()), planFor(0).score, 1);
    EXPECT_EQ(bests[1], "0");
    // The number of the level chosen last is gold, the others' are not.
    const std::vector<uint32_t> px = j.pixels("levels");
    ASSERT_EQ(px.size(), 576u * 768u);
    EXPECT_GT(goldPixels(px, 1), 20);
    EXPECT_EQ(goldPixels(px, 0), 0);
    // Away from the window: paused at once, and only the continue button resumes.
    EXPECT_LE(pause, away + 3);
    const std::vector<std::string> times = t.label("Time", away, pause + 2 * kSettle);
    EXPECT_LE(times.size(), 2u) << "the clock stood still";
    EXPECT_GT(t.label("Time", pause + 2 * kSettle).size(), 10u) << "and runs again after continue";
}

// The reset-tutorial button pressed seven times in a row unlocks every level.
TEST(Journey, TheCheatCountUnlocksEveryLevel) {
    installed::Folder data("cheat-data");
    Journey j("cheat", {"--ads off", "--consent not-required"}, data.path());
    const uint64_t menu = j.waitFor("screen", "SubMain", 0);
    j.tap(menu + kSettle, kOptions);
    const uint64_t options = j.waitFor("screen", "SubOptions", menu);
    uint64_t next = options + kSettle;
    for (int press = 0; press < 7; ++press) {
        j.tap(next, kResetTutorial);
        const uint64_t popup = j.waitFor("popup", "PopupOk", next);
        j.tap(popup + kSettle, kPopupOk);
        next = popup + 2 * kSettle;
    }
    j.tap(next, kOptionsBack);
    const uint64_t back = j.waitFor("screen", "SubMain", next);
    j.tap(back + kSettle, kLevels);
    const uint64_t levels = j.waitFor("screen", "SubLevelSelect", back);
    j.tap(levels + kSettle, levelBlock(15));
    const uint64_t level = j.waitFor("label", "Level: 16", levels);
    const Trace& t = j.finish(level + kSettle);

    EXPECT_EQ(t.all("popup", "PopupOk").size(), 7u);
    const Profile p(data.path() / "profiles.dat");
    for (int level = 0; level < 16; ++level) EXPECT_FALSE(p.locked(level)) << level;
    EXPECT_FALSE(p.tutorial()) << "the seventh press takes the tutorial back";
    EXPECT_EQ(p.chosenLevel(), 15);
    EXPECT_FALSE(anyLine(t.all("screen", "SubTutorial")));
}

}  // namespace
}  // namespace journeys
