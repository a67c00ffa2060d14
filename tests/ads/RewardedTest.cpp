#include <gtest/gtest.h>

#include "src/settings.h"
#include "tests/ads/AdWorld.h"

using namespace adtest;

namespace {

struct RewardCase {
    double closeAfter;  // seconds on screen before the close button is tapped
    bool rewarded;
};

class RewardedAdvert : public ::testing::TestWithParam<RewardCase> {};

// Nothing in the game shows a rewarded advert, but the manager can: the card counts down to its
// reward, and a close before then forfeits it.
TEST_P(RewardedAdvert, GrantsItsRewardAfterItsTimeOnScreen) {
    AdWorld world(setup(Serve::House, "US"));
    clAdManager& ads = world.addAdManager();
    ASSERT_TRUE(world.stepUntilLogged("Mobile Ads initialization complete.", 2.0));
    ads.mRequestVideoReward();
    ads.pRequest.pVideoReward = true;
    ASSERT_TRUE(world.stepUntil([&] { return ads.mIsVideoRewardLoaded(); }, 2.0));
    ads.mShowVideoReward();
    const double shown = world.now();
    ASSERT_TRUE(world.stepUntilLogged("Rewarded ad full screen content opened.", 0.1));
    EXPECT_FALSE(ads.pRequest.pVideoReward);
    EXPECT_EQ(world.service->mRewardSecondsLeft(), 5);
    world.stepTo(shown + GetParam().closeAfter);
    world.tap(AdWorld::centre(world.card().pClose));
    ASSERT_TRUE(world.stepUntilLogged("Rewarded ad full screen content closed.", 0.1));
    EXPECT_EQ(world.logged("Rewarded ad granted a reward: 1 token"), GetParam().rewarded);
    EXPECT_EQ(world.logged("NTF_VIDEO_REWARD_COMPLETE"), GetParam().rewarded);
    if (GetParam().rewarded) EXPECT_NEAR(ads.pTimeSpan.pReward - shown, clLocalAdService::cREWARD_SECONDS, 2 * kDt);
    EXPECT_FALSE(ads.mIsVideoRewardLoaded());
}

INSTANTIATE_TEST_SUITE_P(Closes, RewardedAdvert, ::testing::Values(RewardCase{6.0, true}, RewardCase{2.0, false}));

}  // namespace
