/*
 * Builds textures from pixels in memory, from encoded bytes and from a file, and compares the
 * pixels exactly after the trip. Failures are judged by the null result and by the number of
 * captured log lines, which are still counted while the log is set quiet. The last test unloads a
 * texture and lets it read its own file again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TEST(Textures, PixelsRoundTripThroughPng) {
    std::vector<uint32_t> px{0xFF102030u, 0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0xFF00FF00u, 0x400000FFu};
    auto t = Texture::fromPixels("checker", 3, 2, px);
    EXPECT_EQ(t->name(), "checker");
    EXPECT_EQ(t->width(), 3);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(t->pixels(), 3, 2, png));
    ASSERT_GT(png.size(), 8u);
    // Byte 1 of the PNG signature is the letter P. The size check above has to be an ASSERT,
    // because this index would run past an empty buffer.
    EXPECT_EQ(png[1], 'P');
    auto back = Texture::decode("back", png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(std::vector<uint32_t>(back->pixels().begin(), back->pixels().end()), px);
}

TEST(Textures, BadBytesAndMissingFilesGiveNullAndALogLine) {
    LogCapture logged;
    Log::setQuiet(true);
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_EQ(Texture::decode("junk", junk), nullptr);
    EXPECT_EQ(Texture::load("/no/such/picture.png"), nullptr);
    Log::setQuiet(false);
    EXPECT_EQ(logged.lines().size(), 2u);
}

TEST(Textures, WrongPixelCountIsPaddedAndLogged) {
    LogCapture logged;
    Log::setQuiet(true);
    auto t = Texture::fromPixels("short", 2, 2, {0xFFFFFFFFu});
    Log::setQuiet(false);
    // One pixel was given for a 2 by 2 texture, so three are added. Index 3 is the last of them
    // and reads as zero.
    ASSERT_EQ(t->pixels().size(), 4u);
    EXPECT_EQ(t->pixels()[3], 0u);
    EXPECT_EQ(logged.lines().size(), 1u);
}

TEST(Textures, UnloadDropsFilePixelsAndBringsThemBack) {
    // The process id keeps two runs at the same time from sharing one file.
    const std::string name = "gyro_texture_test_" + std::to_string(::getpid());
    const std::string path = (std::filesystem::temp_directory_path() / (name + ".png")).string();
    ASSERT_TRUE(savePng(path, std::vector<uint32_t>{0xFF0000FFu, 0xFFFF0000u}, 2, 1));
    auto t = Texture::load(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), name);
    t->unload();
    EXPECT_TRUE(t->isUnloaded());
    EXPECT_EQ(t->unloadCount(), 1);
    EXPECT_TRUE(t->pixels().empty());
    // Taken after the unload, so the change checked below comes from the reload alone.
    const uint64_t version = t->version();
    t->ensurePixels();
    EXPECT_FALSE(t->isUnloaded());
    ASSERT_EQ(t->pixels().size(), 2u);
    EXPECT_EQ(t->pixels()[1], 0xFFFF0000u);
    EXPECT_NE(t->version(), version);
    std::filesystem::remove(path);

    auto made = Texture::fromPixels("made", 1, 1, {0xFF123456u});
    made->unload();  // pixels made in memory cannot be read again: they stay
    EXPECT_EQ(made->pixels().size(), 1u);
    EXPECT_EQ(made->unloadCount(), 1);
}

}  // namespace
