#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Resample.h"

using namespace engine;

namespace {

int channel(uint32_t p, int shift) { return int(p >> shift & 255); }

TEST(Resample, ShrinkingAveragesTheAreaEachNewPixelCovers) {
    // 4 x 2: left half 0x40 grey, right half 0xC0 grey, all opaque; to 2 x 1 and to 1 x 1.
    const std::vector<uint32_t> px{0xFF404040u, 0xFF404040u, 0xFFC0C0C0u, 0xFFC0C0C0u,
                                   0xFF404040u, 0xFF404040u, 0xFFC0C0C0u, 0xFFC0C0C0u};
    std::vector<uint32_t> out;
    resamplePixels(px, 4, {0, 0, 4, 2}, 2, 1, false, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], 0xFF404040u);
    EXPECT_EQ(out[1], 0xFFC0C0C0u);
    resamplePixels(px, 4, {0, 0, 4, 2}, 1, 1, false, out);
    EXPECT_EQ(channel(out[0], 8), 0x80);
    // Three columns from four: the middle one takes half of each grey.
    resamplePixels(px, 4, {0, 0, 4, 2}, 3, 2, false, out);
    EXPECT_NEAR(channel(out[1], 0), 0x80, 1);
    EXPECT_NEAR(channel(out[0], 0), 0x40, 1);
}

TEST(Resample, TransparentPixelsLendNoColour) {
    // Opaque blue beside transparent red: the average is half-transparent blue, not purple.
    const std::vector<uint32_t> px{0xFF0000FFu, 0x00FF0000u};
    std::vector<uint32_t> out;
    resamplePixels(px, 2, {0, 0, 2, 1}, 1, 1, false, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(channel(out[0], 24), 128, 1);
    EXPECT_EQ(channel(out[0], 16), 0);
    EXPECT_EQ(channel(out[0], 0), 255);
}

TEST(Resample, APartOfThePictureAndTheNearestPixel) {
    // A 3 x 1 strip; only its last two pixels, doubled, the nearest way: sharp steps.
    const std::vector<uint32_t> px{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    std::vector<uint32_t> out;
    resamplePixels(px, 3, {1, 0, 2, 1}, 4, 1, true, out);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF00FF00u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu}));
    // Grown smoothly instead, the inner pixels blend the two.
    resamplePixels(px, 3, {1, 0, 2, 1}, 4, 1, false, out);
    EXPECT_EQ(out.front(), 0xFF00FF00u);
    EXPECT_EQ(out.back(), 0xFF0000FFu);
    EXPECT_GT(channel(out[1], 0), 0);
    EXPECT_GT(channel(out[2], 8), 0);
}

TEST(Resample, NothingToTakeOrMakeGivesNothing) {
    const std::vector<uint32_t> px{0xFFFFFFFFu};
    std::vector<uint32_t> out{1, 2, 3};
    resamplePixels(px, 1, {0, 0, 1, 1}, 0, 4, false, out);
    EXPECT_TRUE(out.empty());
    resamplePixels(px, 1, {5, 5, 1, 1}, 2, 2, false, out);
    EXPECT_TRUE(out.empty());
    resamplePixels({}, 0, {0, 0, 1, 1}, 2, 2, false, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
