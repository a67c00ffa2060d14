#include <gtest/gtest.h>

#include "content/gameplay/GameplayTemplates.h"
#include "src/platform/clAdsCover.h"
#include "tests/ads/AdWorld.h"

using namespace adtest;

namespace {

// The two cameras of the first scene and the ad manager, on a screen of that size.
struct CoverRun {
    AdWorld world;
    engine::SceneObject* cover = nullptr;
    clAdsCover* mover = nullptr;
    float startY = 0.0f;

    CoverRun(int aWidth, int aHeight) : world(nullptr, aWidth, aHeight) {
        content::registerGameplayTemplates(world.rt);
        world.rt.scene().instantiate(content::kMainCameraTemplate);
        world.rt.scene().instantiate(content::kMenuCameraTemplate);
        clAdManager& ads = world.addAdManager();
        mover = ads.getComponent<clAdsCover>();
        cover = mover ? mover->adsCover.get() : nullptr;
        if (cover) startY = cover->transform().position().y;
    }
    float moved() const { return cover->transform().position().y - startY; }
};

struct ScreenCase {
    int width, height;
    bool tall;
};

class CoverOnScreen : public ::testing::TestWithParam<ScreenCase> {};

// Screens whose aspect lies between the menu camera's tall-screen bounds (0.46 and 0.51, both
// included) get the cover 0.75 units lower; on the others it stays, and the cover stops after 2 s.
TEST_P(CoverOnScreen, MovesOnlyOnTallScreens) {
    CoverRun run(GetParam().width, GetParam().height);
    ASSERT_TRUE(run.cover);
    EXPECT_EQ(run.cover->name(), "AdsCover");
    run.world.stepTo(3.0);
    EXPECT_EQ(clMenuCamera::isIphoneX, GetParam().tall);
    EXPECT_NEAR(run.moved(), GetParam().tall ? -clAdsCover::cTALL_SCREEN_SHIFT : 0.0f, 1e-5f);
    EXPECT_FALSE(run.mover->enabled);
    if (!GetParam().tall) EXPECT_GT(run.mover->elapsedTime, clAdsCover::cWATCH_TIME);
}

INSTANTIATE_TEST_SUITE_P(Screens, CoverOnScreen,
                         ::testing::Values(ScreenCase{450, 1000, false}, ScreenCase{460, 1000, true},
                                           ScreenCase{1080, 2280, true}, ScreenCase{510, 1000, true},
                                           ScreenCase{540, 1000, false}, ScreenCase{768, 1024, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The flag is looked at for the first 2 s only; seen in time, the cover moves once.
TEST(CoverTiming, TheFlagCountsOnlyWithinTwoSeconds) {
    for (const auto& [raisedAt, moves] : {std::pair{1.9, true}, {2.1, false}}) {
        CoverRun run(768, 1024);
        run.world.stepTo(raisedAt);
        clMenuCamera::isIphoneX = true;
        run.world.stepTo(4.0);
        EXPECT_NEAR(run.moved(), moves ? -clAdsCover::cTALL_SCREEN_SHIFT : 0.0f, 1e-5f) << "raised at " << raisedAt;
    }
}

}  // namespace
