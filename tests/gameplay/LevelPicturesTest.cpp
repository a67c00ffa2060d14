#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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
// may change how it gets there, not what is seen: every pixel but one in a hundred stays within
// 8 of 255 of the picture, in every channel, the rings' smooth edges included.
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

// Channel by channel, the largest difference of each pixel.
std::vector<int> differences(const std::vector<uint32_t>& a, std::span<const uint32_t> b) {
    std::vector<int> d(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        int most = 0;
        for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int(a[i] >> shift & 255) - int(b[i] >> shift & 255)));
        d[i] = most;
    }
    return d;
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

    const std::vector<int> d = differences(px, reference->pixels());
    const auto off = std::count_if(d.begin(), d.end(), [](int v) { return v > 8; });
    RecordProperty("pixels_off", std::to_string(off));
    EXPECT_LE(double(off), 0.01 * double(d.size())) << off << " pixels differ by more than 8 of 255";
    rt.quit();
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, LevelPictures,
                         ::testing::Values(LevelPicture{0, "level01.png"}, LevelPicture{7, "level08.png"},
                                           LevelPicture{15, "level16.png"}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 7); });

}  // namespace
