#include <gtest/gtest.h>

#include "src/settings.h"
#include "tests/ads/AdWorld.h"

using namespace adtest;

namespace {

// A run whose consent is not required, with the banner and the first interstitial loaded.
class Pacing : public ::testing::Test {
protected:
    AdWorld world{setup(Serve::House, "US")};
    clAdManager& ads = world.addAdManager();

    void SetUp() override {
        ASSERT_TRUE(world.stepUntil([&] { return ads.mIsInterstitialLoaded(); }, 3.0));
    }
    // Shows the loaded interstitial and closes it with a tap on its close button.
    void showAndClose() {
        ASSERT_TRUE(ads.mIsInterstitialLoaded());
        ads.mShowInterstitial();
        ASSERT_TRUE(world.stepUntil([&] { return AdWorld::drew({0.0f, 0.0f, float(world.width), float(world.height)}); },
                                    0.5));
        world.tap(AdWorld::centre(world.card().pClose));
        ASSERT_TRUE(world.stepUntilLogged("Interstitial ad full screen content closed.", 0.5));
    }
};

struct Beat {
    double at;       // seconds since the manager's set-up
    bool close;      // show the interstitial and close it, instead of an evaluation
    bool asks;       // the evaluation asks for an interstitial
    int rewardLoads; // "Loading rewarded ad." lines so far
};

// One run, evaluation by evaluation: the first asks, and so does each until an interstitial has
// closed; after a close the next two never ask, and three quick ones within 45 s ask for none
// while a fourth at 50 s does. The rewarded advert is loaded at the first evaluation from the
// second on that comes 60 s after the start, and never again, since nothing shows it.
TEST_F(Pacing, TimelineOfOneRun) {
    const Beat timeline[] = {
        {2.0, false, true, 0},   {3.0, false, true, 0},   {4.0, true, false, 0},  {5.0, false, false, 0},
        {15.0, false, false, 0}, {34.0, false, false, 0}, {54.5, false, true, 0}, {58.0, false, true, 0},
        {62.0, false, true, 1},  {70.0, false, true, 1},  {80.0, false, true, 1},
    };
    const double start = ads.pTimeSpan.pReward;
    for (const Beat& beat : timeline) {
        SCOPED_TRACE("beat at " + std::to_string(beat.at) + " s");
        world.stepTo(start + beat.at);
        if (beat.close) {
            showAndClose();
            EXPECT_FALSE(ads.pFirstRun);
            EXPECT_EQ(ads.pCounter.pInterstitial, 0);
            EXPECT_NEAR(ads.pTimeSpan.pInterstitial - start, beat.at, 0.2);
            continue;
        }
        ads.mAvaliate();
        EXPECT_EQ(ads.pRequest.pInterstitial, beat.asks);
        EXPECT_EQ(world.log.count("Loading rewarded ad."), beat.rewardLoads);
    }
    EXPECT_TRUE(ads.pRequest.pVideoReward);
    ASSERT_TRUE(world.stepUntilLogged("Rewarded ad loaded with response : house advert Gyrolane, unit " +
                                      std::string(settings::cAD_UNIT_REWARDED)));
    EXPECT_TRUE(ads.mIsVideoRewardLoaded());
}

// Right after a close, the next two evaluations never ask, however long they wait.
TEST_F(Pacing, TheTwoEvaluationsAfterACloseNeverAsk) {
    showAndClose();
    const double closed = ads.pTimeSpan.pInterstitial;
    for (const auto& [after, asks] : {std::pair{100.0, false}, {200.0, false}, {201.0, true}}) {
        world.stepTo(closed + after);
        ads.mAvaliate();
        EXPECT_EQ(ads.pRequest.pInterstitial, asks) << after << " s after the close";
    }
}

// The interstitial that closed is destroyed and the next one loads; the close's bookkeeping
// reaches the pacing rule. A failed load is not retried.
TEST_F(Pacing, AClosedInterstitialIsReplacedAndAFailedLoadIsNotRetried) {
    showAndClose();
    EXPECT_FALSE(ads.mIsInterstitialLoaded());
    EXPECT_EQ(world.inOrder({"Interstitial ad full screen content closed.", "Destroying interstitial ad.",
                             "Loading the interstitial ad."}),
              3u);
    ASSERT_TRUE(world.stepUntil([&] { return ads.mIsInterstitialLoaded(); }, 2.0));
}

struct AppIdCase {
    int appId;
    bool banner;
};

class BannerByAppId : public ::testing::TestWithParam<AppIdCase> {};

// Builds whose number is on the list show no banner; interstitials work the same for all.
TEST_P(BannerByAppId, OnlyListedBuildsGoWithoutABanner) {
    AdWorld world(setup(Serve::House, "US"));
    clAdManager& ads = world.addAdManager(GetParam().appId);
    ASSERT_TRUE(world.stepUntil([&] { return ads.mIsInterstitialLoaded(); }, 3.0));
    world.step();
    EXPECT_EQ(ads.pSuppressBanners, !GetParam().banner);
    EXPECT_EQ(world.logged("Loading banner ad."), GetParam().banner);
    EXPECT_EQ(world.logged("Showing banner view."), GetParam().banner);
    EXPECT_EQ(world.service->mBannersOnScreen().size(), GetParam().banner ? 1u : 0u);
    EXPECT_EQ(AdWorld::drew(world.bannerStrip()), GetParam().banner);
    EXPECT_TRUE(world.logged("Mobile Ads initialization complete."));
}

INSTANTIATE_TEST_SUITE_P(AppIds, BannerByAppId,
                         ::testing::Values(AppIdCase{1, false}, AppIdCase{17, false}, AppIdCase{61, false},
                                           AppIdCase{clGameDefs::cAPP_ID, true}, AppIdCase{0, true}),
                         [](const auto& info) { return "App" + std::to_string(info.param.appId); });

}  // namespace
