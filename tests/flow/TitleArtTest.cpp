/*
 * Checks the title picture that content::art::drawTitleArt paints, by reading pixels back out of
 * its ARGB buffer. Points are given in the picture's own units, turned into a pixel by at() and
 * judged by colour bands, so the same checks hold at 48, 192 and 512 pixels. A separate pass at
 * 256 counts light pixels row by row to find the lettering, and the last test asks for sizes of
 * one and zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/TitleArt.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace {

struct Rgb {
    int r, g, b;
};
Rgb rgb(uint32_t p) { return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)}; }

// The pixel at a point of the picture's own units (x right, y up, -1 to 1 across).
uint32_t at(const std::vector<uint32_t>& argb, int size, float x, float y) {
    // x = 0.14 at size 48 gives 1.14 * 0.5 * 48 = 27.36, so column 27; y is flipped because row 0
    // is the top. An x of exactly 1 would land on column 48, one past the end, and the clamp
    // brings it back to 47.
    const int px = std::clamp(static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(size)), 0, size - 1);
    const int py = std::clamp(static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(size)), 0, size - 1);
    return argb[static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)];
}

bool isBackground(uint32_t p) {
    const Rgb c = rgb(p);
    return std::abs(c.r - 41) <= 1 && std::abs(c.g - 39) <= 1 && std::abs(c.b - 40) <= 1;
}
bool isOffWhite(uint32_t p) {
    const Rgb c = rgb(p);
    return c.r > 230 && c.g > 225 && c.b > 215;
}

class TitleArt : public ::testing::TestWithParam<int> {};

// The same picture at any size: opaque, the background at the edges, the outer ring whole
// opposite its door, the door open under the centre with the piece in it.
TEST_P(TitleArt, DrawsTheRingsAndThePieceAtAnySize) {
    const int size = GetParam();
    const std::vector<uint32_t> art = content::art::drawTitleArt(size);
    ASSERT_EQ(art.size(), static_cast<size_t>(size * size));
    // ASSERT stops at the first pixel that is not opaque instead of reporting up to size * size
    // failures.
    for (uint32_t p : art) ASSERT_EQ(p >> 24, 0xFFu);
    EXPECT_TRUE(isBackground(at(art, size, -0.97f, 0.97f)));
    EXPECT_TRUE(isBackground(at(art, size, 0.97f, -0.97f)));

    const float cy = 0.22f;
    EXPECT_TRUE(isOffWhite(at(art, size, 0.0f, cy + 0.60f))) << "the outer ring above the centre";
    EXPECT_TRUE(isOffWhite(at(art, size, -0.60f, cy))) << "and to its left";
    const Rgb piece = rgb(at(art, size, 0.0f, cy - 0.60f));
    EXPECT_GT(piece.r, 230);
    EXPECT_LT(piece.b, 110) << "the bright piece sits in the outer door";
    EXPECT_TRUE(isBackground(at(art, size, 0.14f, cy - 0.60f))) << "the door is a clean gap beside the piece";
    if (const char* dir = std::getenv("GYRO_SCREENSHOT_DIR"))
        engine::savePng((std::filesystem::path(dir) / ("title_art_" + std::to_string(size) + ".png")).string(), art, size, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TitleArt, ::testing::Values(48, 192, 512));

TEST(TitleArtName, TheNameStandsUnderTheRings) {
    constexpr int size = 256;
    const std::vector<uint32_t> art = content::art::drawTitleArt(size);
    int inkUnder = 0;
    int inkBeside = 0;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // The height of the row's centre: at 256, rows 192 to 242 fall in the band of the name
            // and rows 243 to 255 below it.
            const float y = 1.0f - (static_cast<float>(py) + 0.5f) / size * 2.0f;
            const bool ink = isOffWhite(art[static_cast<size_t>(py * size + px)]);
            if (y < -0.5f && y > -0.9f) inkUnder += ink;
            if (y <= -0.9f) inkBeside += ink;
        }
    EXPECT_GT(inkUnder, 400) << "the letters of Gyrolane";
    EXPECT_EQ(inkBeside, 0) << "nothing runs off the bottom";
}

TEST(TitleArtName, ATinyPictureIsStillWhole) {
    engine::Log::setQuiet(true);
    EXPECT_EQ(content::art::drawTitleArt(1).size(), 1u);
    EXPECT_EQ(content::art::drawTitleArt(0).size(), 1u) << "sizes below one pixel draw one";
    engine::Log::setQuiet(false);
}

}  // namespace
