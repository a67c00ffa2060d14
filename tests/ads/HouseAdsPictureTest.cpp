/*
 * Draws the house adverts over a plain white scene on a 270 by 480 screen and compares single
 * pixels with the menu palette. Each test calls start() first, steps the world until the service
 * is ready, steps one more frame and then samples through at(). Points count from the top left, so
 * large y values lie near the bottom edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/menus/MenuWidgets.h"
#include "engine/render/Camera.h"
#include "tests/ads/AdWorld.h"

using namespace adtest;
using engine::Color;

namespace {

namespace palette = content::menus::palette;

// Rows are stored one after another, with alpha in the highest byte: at a width of 270, point (2,
// 1) is entry 272. Nothing checks the range, so callers must keep the point on the screen.
Color pixel(const std::vector<uint32_t>& aArgb, int aWidth, int aX, int aY) {
    const uint32_t p = aArgb[static_cast<size_t>(aY) * aWidth + aX];
    return Color::fromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
}

// Alpha is not compared. A channel may be off by three byte steps; four (4/255 against 3.5/255)
// already fail.
bool near(Color a, Color b) {
    constexpr float kTolerance = 3.5f / 255.0f;
    return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance && std::fabs(a.b - b.b) < kTolerance;
}

// The house adverts as the player sees them, over a white game picture.
class HouseAdsPicture : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    std::unique_ptr<AdWorld> world;
    std::vector<uint32_t> argb;

    void start(const clLocalAdService::stSetup& aSetup) {
        world = std::make_unique<AdWorld>(aSetup, kWidth, kHeight, true);
        engine::SceneObject& camera = world->rt.scene().create("Camera");
        camera.transform().setPosition({0.0f, 0.0f, -10.0f});
        camera.addComponent<engine::Camera>().backgroundColor = Color::white();
        world->addAdManager();
    }
    Color at(float aX, float aY) {
        int w = 0, h = 0;
        EXPECT_TRUE(engine::readScreen(world->rt, argb, w, h));
        return pixel(argb, w, static_cast<int>(aX), static_cast<int>(aY));
    }
};

TEST_F(HouseAdsPicture, TheBannerIsAStripOfEightPercentAtTheBottom) {
    start(setup(Serve::House, "US"));
    ASSERT_TRUE(world->stepUntil([&] { return !world->service->mBannersOnScreen().empty(); }, 3.0));
    world->step();
    // At eight percent, 38.4 rounds to 38 rows: row 442 is the first of the strip and row 441 must
    // still be white.
    const int strip = static_cast<int>(std::lround(cBANNER_HEIGHT_FRACTION * kHeight));
    EXPECT_TRUE(near(at(kWidth - 2, kHeight - 1), palette::kInk));
    EXPECT_TRUE(near(at(kWidth - 2, kHeight - strip), palette::kInk));
    EXPECT_TRUE(near(at(kWidth - 2, kHeight - strip - 1), Color::white()));
    EXPECT_TRUE(near(at(kWidth / 2, kHeight / 2), Color::white()));
    // The play button's face, in the game's coral.
    const clHouseAdsLayout::stBanner parts = clHouseAdsLayout::mBanner(world->bannerStrip());
    EXPECT_TRUE(near(at(parts.pPlay.x + 3.0f, parts.pPlay.y + 0.5f * parts.pPlay.height), palette::kCoral));
}

TEST_F(HouseAdsPicture, TheInterstitialCoversTheWholeScreen) {
    start(setup(Serve::House, "US"));
    ASSERT_TRUE(world->stepUntil([&] { return world->manager->mIsInterstitialLoaded(); }, 3.0));
    world->manager->mShowInterstitial();
    world->step();
    // The last point, in row 478, lies within the banner's strip, so teal there shows that the
    // card covers that part too.
    for (const auto& [x, y] : {std::pair{2, 2}, {kWidth - 2, kHeight / 2}, {2, kHeight - 2}})
        EXPECT_TRUE(near(at(float(x), float(y)), palette::kTealDeep)) << x << ", " << y;
    // The close button's cross, light on its dark disc.
    const engine::Rect close = world->card().pClose;
    EXPECT_TRUE(near(at(close.x + 0.5f * close.width, close.y + 0.5f * close.height), palette::kPanel));
    EXPECT_FALSE(near(at(close.x + 0.5f * close.width, close.y + 0.2f * close.height), palette::kTealDeep));
}

TEST_F(HouseAdsPicture, TheConsentDialogDimsTheGameBehindIt) {
    start(setup(Serve::House, "AT"));
    ASSERT_TRUE(world->stepUntil([&] { return world->service->mIsFormOnScreen(); }, 2.0));
    world->step();
    const Color dim = palette::kDim;
    // The dim colour blended over white: a channel of 0.2 at an alpha of 0.5 gives 1 + (0.2 - 1) *
    // 0.5 = 0.6.
    const Color dimmed{1.0f + (dim.r - 1.0f) * dim.a, 1.0f + (dim.g - 1.0f) * dim.a, 1.0f + (dim.b - 1.0f) * dim.a};
    EXPECT_TRUE(near(at(2, 2), dimmed));
    const clHouseAdsLayout::stDialog d = world->dialog();
    EXPECT_TRUE(near(at(d.pPanel.x + 4.0f, d.pPanel.y + 0.5f * d.pPanel.height), palette::kPanel));
    EXPECT_TRUE(near(at(d.pAgree.x + 3.0f, d.pAgree.y + 0.5f * d.pAgree.height), palette::kCoral));
    EXPECT_TRUE(near(at(d.pDisagree.x + 3.0f, d.pDisagree.y + 0.5f * d.pDisagree.height), palette::kSlate));
}

}  // namespace
