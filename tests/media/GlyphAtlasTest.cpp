// Text set glyph by glyph from an atlas looks as the picture SDL_ttf makes of the whole: the same
// glyphs, each on the same pixel or the next. SDL_ttf's shaper kerns by fractions of a pixel that
// it keeps to itself; the atlas sets glyphs the whole pixels apart that pairs of them measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"

using namespace engine;

namespace {

struct Text {
    const char* text;
    FontLibrary::Align align;
    int lineHeight;
};

class GlyphsAsTheWhole : public ::testing::TestWithParam<Text> {
protected:
    FontLibrary fonts;
};

TEST_P(GlyphsAsTheWhole, MakeTheSamePicture) {
    const Text& t = GetParam();
    int w = 0, h = 0;
    std::vector<uint32_t> whole;
    ASSERT_TRUE(fonts.render("Comfortaa-Bold", t.lineHeight, t.text, t.align, w, h, whole));
    GlyphAtlas* atlas = fonts.atlas("Comfortaa-Bold", t.lineHeight, 1.0f);
    ASSERT_NE(atlas, nullptr);
    std::vector<GlyphAtlas::Placed> glyphs;
    int aw = 0, ah = 0;
    ASSERT_TRUE(atlas->layout(t.text, t.align, glyphs, aw, ah));
    EXPECT_NEAR(aw, w, 1);
    ASSERT_EQ(ah, h);
    // The glyphs copied into a picture of the whole's size, as the blitter lays them over it.
    std::vector<uint32_t> set(size_t(w) * size_t(h), 0u);
    const Texture& sheet = *atlas->texture();
    for (const GlyphAtlas::Placed& g : glyphs)
        for (int y = 0; y < int(g.source.height); ++y)
            for (int x = 0; x < int(g.source.width); ++x) {
                const int px = g.x + x, py = g.y + y;
                ASSERT_TRUE(px >= 0 && px <= w && py >= 0 && py < h) << "a glyph outside the picture";
                if (px == w) continue;
                const uint32_t p = sheet.pixels()[size_t(int(g.source.y) + y) * size_t(sheet.width()) + size_t(int(g.source.x) + x)];
                uint32_t& into = set[size_t(py * w + px)];
                if ((p >> 24) > (into >> 24)) into = p;
            }
    const auto alpha = [&](const std::vector<uint32_t>& pic, int x, int y) {
        return x < 0 || x >= w ? 0 : int(pic[size_t(y * w + x)] >> 24);
    };
    int inkSet = 0, inkWhole = 0, astray = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            inkSet += alpha(set, x, y);
            inkWhole += alpha(whole, x, y);
            // Within the whole picture's range one pixel either side.
            const int a = alpha(set, x, y);
            const int lo = std::min({alpha(whole, x - 1, y), alpha(whole, x, y), alpha(whole, x + 1, y)});
            const int hi = std::max({alpha(whole, x - 1, y), alpha(whole, x, y), alpha(whole, x + 1, y)});
            astray += a < lo - 2 || a > hi + 2;
        }
    EXPECT_NEAR(inkSet, inkWhole, inkWhole / 50) << "the same glyphs";
    EXPECT_EQ(astray, 0) << "a glyph more than a pixel away";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GlyphsAsTheWhole,
    ::testing::Values(Text{"29.35", FontLibrary::Align::Left, 40}, Text{"00.00", FontLibrary::Align::Left, 40},
                      Text{"07.25", FontLibrary::Align::Left, 23}, Text{"16", FontLibrary::Align::Right, 40},
                      Text{"Level 16", FontLibrary::Align::Left, 31},
                      Text{"AV Ty. Wo", FontLibrary::Align::Left, 48},
                      Text{"one\ntwo two", FontLibrary::Align::Center, 20},
                      Text{"Caf\xc3\xa9", FontLibrary::Align::Left, 30}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(GlyphAtlas, ANewNumberMakesNoNewGlyphsOnceTheDigitsAreIn) {
    FontLibrary fonts;
    GlyphAtlas* atlas = fonts.atlas("Comfortaa-Bold", 40, 1.0f);
    ASSERT_NE(atlas, nullptr);
    std::vector<GlyphAtlas::Placed> glyphs;
    int w = 0, h = 0;
    ASSERT_TRUE(atlas->layout("0123456789.", FontLibrary::Align::Left, glyphs, w, h));
    const uint64_t version = atlas->texture()->version();
    for (const char* t : {"29.35", "07.25", "00.00", "30.00"}) {
        ASSERT_TRUE(atlas->layout(t, FontLibrary::Align::Left, glyphs, w, h));
        EXPECT_EQ(glyphs.size(), 5u);
    }
    EXPECT_EQ(atlas->texture()->version(), version);
    EXPECT_EQ(fonts.atlas("Comfortaa-Bold", 40, 1.0f), atlas);
    EXPECT_NE(fonts.atlas("Comfortaa-Bold", 41, 1.0f), atlas);
}

TEST(GlyphAtlas, AMissingFontHasNoAtlas) {
    FontLibrary fonts;
    EXPECT_EQ(fonts.atlas("NoSuchFont", 40, 1.0f), nullptr);
}

}  // namespace
