#include <numeric>

#include "journeys/JourneyKit.h"

namespace journeys {
namespace {

using namespace at;

// All sixteen levels won in a row by a person's plans, each next level by the victory screen's
// next button, ending on the congratulations of the last one.
TEST(Journey, AllSixteenLevelsWonInARowEndOnTheCongratulations) {
    installed::Folder data("all-levels-data");
    Journey j("all-levels", {"--ads off", "--consent not-required"}, data.path());
    const uint64_t menu = j.waitFor("screen", "SubMain", 0);
    j.tap(menu + kSettle, kPlay);
    const uint64_t tutorial = j.waitFor("screen", "SubTutorial", menu);
    j.tap(tutorial + kSettle, kTutorialPlay);
    uint64_t from = tutorial + kSettle;
    std::vector<uint64_t> victories;
    for (int level = 0; level < 16; ++level) {
        const uint64_t start = j.waitFor("sound", "03_start", from);
        j.play(planFor(level), start);
        const uint64_t victory = j.waitFor("screen", "SubVictory", start);
        victories.push_back(victory);
        from = victory + 4 * kSettle;
        j.tap(from, kNext);
    }
    const uint64_t home = j.waitFor("screen", "SubMain", from);
    j.picture(victories.back() + 4 * kSettle - 1, "last-victory");
    const Trace& t = j.finish(home + kSettle);

    int total = 0;
    std::vector<int> shown;
    for (int level = 0; level < 16; ++level) {
        const uint64_t v = victories[static_cast<size_t>(level)];
        const std::vector<std::string> score = t.label("ScoreValue", v, v + 4 * kSettle);
        ASSERT_FALSE(score.empty()) << "level " << level + 1;
        // The game counts whole hundredths left; the solver prints its seconds rounded.
        shown.push_back(ungrouped(score.back()));
        EXPECT_NEAR(shown.back(), planFor(level).score, 1) << "level " << level + 1;
        total += shown.back();
        const std::vector<std::string> header = t.label("Header", v, v + 2);
        ASSERT_FALSE(header.empty()) << "level " << level + 1;
        if (level < 15) EXPECT_EQ(header.back(), "well done") << "level " << level + 1;
    }
    // The last level's heading, its line breaks as the trace writes them.
    EXPECT_EQ(t.label("Header", victories.back(), victories.back() + 2).back(), "congratulations\\nyou cleared\\nall levels");
    const std::vector<std::string> totals = t.label("TotalValue", victories.back(), home);
    EXPECT_EQ(totals.empty() ? "" : totals.back(), grouped(total));

    const Profile p(data.path() / "profiles.dat");
    for (int level = 0; level < 16; ++level) {
        EXPECT_FALSE(p.locked(level)) << level;
        EXPECT_EQ(p.bestScore(level), shown[static_cast<size_t>(level)]) << level;
    }
    EXPECT_EQ(p.totalScore(), total);
    EXPECT_EQ(p.chosenLevel(), 15) << "the last level's next leads home and keeps the level";
}

}  // namespace
}  // namespace journeys
