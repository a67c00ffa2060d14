#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <span>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/PlayLevel.h"
#include "engine/host/Stages.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"

// Levels as the level harness shows them at 576 x 768, frame 100 (the rings have turned for half
// a second), held against pictures of the same frames kept in tests/media/pictures. The drawing
// may change how it gets there, not what is seen. Those pictures drew each ring as a picture on
// a turned quad, whose corners the software renderer puts on whole pixels: their edges lie up to
// a pixel and a half from where the geometry says, while the rings drawn as geometry now lie
// where it says. So each pixel is held to the pixels around its place in the picture: within
// 8 of 255 of their range, in every channel, on every pixel but one in a hundred. And the rings
// stay smooth: their edges keep pixels between the two colours they part. A picture is made by
//   build/gyrolane --headless --play-level 0 --dt 0.0166667 --frames 101 --screenshot 100:level01.png
// (levels 7 and 15 for level08.png and level16.png); a maze laid out anew needs them made again.
namespace {

struct LevelPicture {
    int level;
    const char* file;
};

class LevelPictures : public ::testing::TestWithParam<LevelPicture> {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("gyro-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::files::setDataDirectory(dir.string() + "/");
        engine::Log::setQuiet(true);
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
    }
    void TearDown() override {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Log::setQuiet(false);
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

struct Picture {
    std::span<const uint32_t> px;
    int w, h;
    int channel(int x, int y, int shift) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return int(px[size_t(y * w + x)] >> shift & 255);
    }
};

// Pixels of `drawn` outside the range of the picture's pixels around the same place, by more than
// `tolerance` in some channel.
long outsideTheNeighbours(const Picture& drawn, const Picture& picture, int tolerance) {
    long off = 0;
    for (int y = 0; y < drawn.h; ++y)
        for (int x = 0; x < drawn.w; ++x)
            for (int shift : {0, 8, 16}) {
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        lo = std::min(lo, picture.channel(x + dx, y + dy, shift));
                        hi = std::max(hi, picture.channel(x + dx, y + dy, shift));
                    }
                const int v = drawn.channel(x, y, shift);
                if (v < lo - tolerance || v > hi + tolerance) {
                    ++off;
                    break;
                }
            }
    return off;
}

// Pixels of a smooth edge: between the pixels around them, which differ widely, in some channel.
long edgeBlends(const Picture& p) {
    long n = 0;
    for (int y = 1; y + 1 < p.h; ++y)
        for (int x = 1; x + 1 < p.w; ++x)
            for (int shift : {0, 8, 16}) {
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        lo = std::min(lo, p.channel(x + dx, y + dy, shift));
                        hi = std::max(hi, p.channel(x + dx, y + dy, shift));
                    }
                const int v = p.channel(x, y, shift);
                if (hi - lo > 64 && v > lo + 8 && v < hi - 8) {
                    ++n;
                    break;
                }
            }
    return n;
}

long differingPixels(const Picture& a, const Picture& b, int tolerance) {
    long n = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int(a.px[i] >> shift & 255) - int(b.px[i] >> shift & 255)) > tolerance) {
                ++n;
                break;
            }
    return n;
}

TEST_P(LevelPictures, TheFrameLooksAsItsPicture) {
    const LevelPicture& param = GetParam();
    const auto reference = engine::Texture::load(std::string(GYRO_SOURCE_DIR) + "/tests/media/pictures/" + param.file);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(reference->width(), 576);
    ASSERT_EQ(reference->height(), 768);

    engine::Runtime rt;
    ASSERT_TRUE(engine::installStages(rt, {.draw = true, .width = 576, .height = 768}));
    content::registerAll(rt);
    content::buildPlayLevelScene(rt, param.level);
    for (int frame = 0; frame <= 100; ++frame) rt.step(0.0166667f);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::readScreen(rt, px, w, h));
    ASSERT_EQ(px.size(), reference->pixels().size());

    const Picture drawn{px, w, h}, picture{reference->pixels(), reference->width(), reference->height()};
    const long off = outsideTheNeighbours(drawn, picture, 8);
    EXPECT_LE(double(off), 0.01 * double(px.size())) << off << " pixels differ by more than 8 of 255 from the picture around them";
    EXPECT_GE(edgeBlends(drawn), edgeBlends(picture) / 2) << "the edges are no longer smooth";
    RecordProperty("pixels_off_nearby", std::to_string(off));
    RecordProperty("pixels_off_in_place", std::to_string(differingPixels(drawn, picture, 8)));
    rt.quit();
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, LevelPictures,
                         ::testing::Values(LevelPicture{0, "level01.png"}, LevelPicture{7, "level08.png"},
                                           LevelPicture{15, "level16.png"}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 7); });

}  // namespace
