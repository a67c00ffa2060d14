#include <gtest/gtest.h>

#include "content/ads/AdOptions.h"
#include "engine/host/App.h"
#include "src/settings.h"
#include "tests/ads/FlowWorld.h"

using namespace adtest;

namespace {

const std::string kBannerLoaded =
    std::string("Banner view loaded an ad with response : house advert Gyrolane, unit ") + settings::cAD_UNIT_BANNER;
const std::string kInterstitialLoaded = std::string("Interstitial ad loaded with response : house advert Gyrolane, unit ") +
                                        settings::cAD_UNIT_INTERSTITIAL;

// The game's own options choose the service, as on the command line.
void chooseAdverts(std::vector<std::string> aOptions) {
    engine::App app;
    for (const content::GameOption& o : content::adOptions()) app.addOption(o.name, o.valueName, o.help, o.apply);
    ASSERT_FALSE(app.parse(aOptions).exitStatus);
}

struct JourneyCase {
    const char* name;
    std::vector<std::string> options;
    double playSeconds;  // of each level
    bool adverts;
    bool fourthShowsOne;
};

class Journey : public ::testing::TestWithParam<JourneyCase> {};

// Four levels won one after another: the banner from the main menu on; the first interstitial half
// a second after the first win, closed by a tap on its close button, then that level's results;
// none for the next two levels; at the fourth, one only if 45 s have passed since the close.
TEST_P(Journey, FourWonLevels) {
    const JourneyCase& c = GetParam();
    chooseAdverts(c.options);
    FlowWorld world(nullptr);
    ASSERT_EQ(world.service != nullptr, c.adverts);
    ASSERT_TRUE(world.stepUntil([&] { return world.showing(clMenuManager::SUB_IDX_MAIN_MENU); }, 3.0));
    world.stepTo(world.now() + 2.0);
    EXPECT_EQ(AdWorld::drew(world.bannerStrip()), c.adverts);

    double closed = 0.0;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const double won = world.playAndWin(c.playSeconds);
        ASSERT_GT(won, 0.0);
        EXPECT_EQ(AdWorld::drew(world.bannerStrip()), c.adverts);
        const double next = world.stepToResultsOrCard();
        EXPECT_NEAR(next - won, clGameManager::cRESULTS_DELAY, 1.5 * kDt);
        const bool shows = c.adverts && (level == 1 || (level == 4 && c.fourthShowsOne));
        if (level == 4 && c.adverts) EXPECT_EQ(world.now() - closed >= 45.0, c.fourthShowsOne);
        world.step();
        ASSERT_EQ(world.cardOnScreen(), shows);
        if (shows) {
            // The results wait behind the card for as long as it is up.
            world.stepTo(world.now() + 1.0);
            EXPECT_FALSE(world.showing(clMenuManager::SUB_IDX_VICTORY));
            world.tap(AdWorld::centre(world.card().pClose));
            EXPECT_FALSE(world.cardOnScreen());
            closed = world.manager->pTimeSpan.pInterstitial;
        }
        ASSERT_TRUE(world.stepToVictoryScreen());
    }

    const int shown = c.adverts ? (c.fourthShowsOne ? 2 : 1) : 0;
    EXPECT_EQ(world.log.count("Showing interstitial ad."), shown);
    EXPECT_EQ(world.log.count("Interstitial ad full screen content closed."), shown);
    EXPECT_EQ(world.log.count("WARNING: no advertising service; the game runs without adverts"), c.adverts ? 0 : 1);
    if (!c.adverts) return;
    const std::vector<std::string> expected = {
        "Consent status: NotRequired",
        "Consent form available: False",
        "Mobile Ads initialization status: local house adverts, serving house",
        "Loading banner ad.",
        "Showing banner view.",
        "Loading the interstitial ad.",
        "Mobile Ads initialization complete.",
        kBannerLoaded,
        kInterstitialLoaded,
        "Banner view recorded an impression.",
        "Showing interstitial ad.",
        "Interstitial ad full screen content opened.",
        "Interstitial ad recorded an impression.",
        "Interstitial ad full screen content closed.",
        "Destroying interstitial ad.",
        "Loading the interstitial ad.",
        kInterstitialLoaded,
    };
    EXPECT_EQ(world.inOrder(expected), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Journey,
    ::testing::Values(JourneyCase{"QuickLevels", {"--consent", "not-required"}, 4.0, true, false},
                      JourneyCase{"SlowLevels", {"--consent", "not-required"}, 14.0, true, true},
                      JourneyCase{"AdvertsOff", {"--ads", "off"}, 4.0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoAdvertCase {
    const char* name;
    Serve serve;
    const char* before;  // what the log holds before the level ends; null: it ends at once
    std::vector<std::string> after;
};

class NoInterstitial : public ::testing::TestWithParam<NoAdvertCase> {};

// An interstitial that is due but not loaded, failed to load or fails to open: the level's
// results come all the same. A failed load is not retried.
TEST_P(NoInterstitial, TheResultsComeAllTheSame) {
    const NoAdvertCase& c = GetParam();
    FlowWorld world(setup(c.serve, "US"));
    if (c.before) ASSERT_TRUE(world.stepUntilLogged(c.before, 3.0));
    const double won = world.now();
    world.game->mEventPlayerVictory();
    EXPECT_TRUE(world.manager->pRequest.pInterstitial);
    EXPECT_NEAR(world.stepToResultsOrCard() - won, clGameManager::cRESULTS_DELAY, 1.5 * kDt);
    ASSERT_TRUE(world.stepToVictoryScreen());
    EXPECT_FALSE(world.cardOnScreen());
    EXPECT_EQ(world.inOrder(c.after), c.after.size());
    EXPECT_TRUE(world.manager->pFirstRun);
    EXPECT_EQ(world.manager->pCounter.pInterstitial, 3);
    world.stepTo(world.now() + 3.0);
    const int loads = c.serve == Serve::FailShow ? 2 : 1;
    EXPECT_EQ(world.log.count("Loading the interstitial ad."), loads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoInterstitial,
    ::testing::Values(
        NoAdvertCase{"NotLoadedYet", Serve::House, nullptr, {}},
        NoAdvertCase{"NoFill",
                     Serve::NoFill,
                     "interstitial ad failed to load an ad with error : No fill.",
                     {"Banner view failed to load an ad with error : No fill."}},
        NoAdvertCase{"LoadFailed",
                     Serve::FailLoad,
                     "interstitial ad failed to load an ad with error : Network error: the advert server could not be "
                     "reached.",
                     {}},
        NoAdvertCase{"FailsToOpen",
                     Serve::FailShow,
                     "Interstitial ad loaded with response : house advert Gyrolane, unit ca-app-pub-3940256099942544/"
                     "1033173712",
                     {"Showing interstitial ad.",
                      "Interstitial ad failed to open full screen content with error : The advert could not be shown.",
                      "Destroying interstitial ad.", "Loading the interstitial ad."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
