/*
 * Checks what clAndroidTools does when no Java runtime is there: which calls answer quietly off
 * Android, which ones log an error, and how a shared picture is named and written before Java is
 * asked. The fixture steers the static functions through process-wide settings, namely the
 * platform, the clock and the data directory, and reads the outcome from the captured log and the
 * files left behind. Since those settings outlive a test, TearDown resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "src/platform/clAndroidTools.h"

namespace {

using engine::Platform;

// The Android bridge with no Java runtime at all, as on a desktop.
class AndroidToolsOffJvm : public ::testing::Test {
protected:
    // Set while the fixture is constructed, when the current test is already known, so each test
    // has a directory named after itself.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("gyro-share-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Captures from the fixture's construction on. Setting the log quiet does not stop the
    // capture, so the tests can compare exact lines.
    engine::LogCapture log;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        engine::files::setDataDirectory(dir.string());
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        // An empty function removes the test's clock; otherwise the fixed time would carry over
        // into later tests.
        clAndroidTools::mSetClock({});
        engine::Application::overridePlatform(std::nullopt);
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }
    // A 2 by 2 picture needs four pixels, here all of one colour, so a single pixel tells which
    // picture a file holds.
    static std::shared_ptr<engine::Texture> picture(uint32_t colour) {
        return engine::Texture::fromPixels("share", 2, 2, std::vector<uint32_t>(4, colour));
    }
    // The time is copied into the clock, which gives the same answer however often it is asked;
    // two shares after one call therefore fall in the same second.
    void at(engine::LocalDateTime time) {
        clAndroidTools::mSetClock([time] { return time; });
    }
    // The order of directory entries is unspecified, so the tests compare names where one file is
    // expected and otherwise just the count.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(AndroidToolsOffJvm, OffAndroidEveryOperationAnswersWithoutJava) {
    for (Platform p : {Platform::Linux, Platform::Windows, Platform::IOS}) {
        SCOPED_TRACE(static_cast<int>(p));
        engine::Application::overridePlatform(p);
        EXPECT_FALSE(clAndroidTools::mIsConnected());
        EXPECT_EQ(clAndroidTools::mGetAndroidLocaleLanguageCode(), "Not on Android Platform when requesting locale");
        EXPECT_EQ(clAndroidTools::mGetAndroidLocaleCountryCode(), "Not on Android Platform when requesting locale");
        EXPECT_EQ(clAndroidTools::mGetGoogleLeaderboardID(), "");
        clAndroidTools::mCallFacebook();
        clAndroidTools::mCallVandorelInterstitiel();
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(AndroidToolsOffJvm, WithoutAJavaRuntimeEachCallIsLoggedAndTheGameGoesOn) {
    // The API level asks on every platform; on Android every call would ask.
    EXPECT_EQ(clAndroidTools::mGetSDKLevel(), 0);
    engine::Application::overridePlatform(Platform::Android);
    EXPECT_FALSE(clAndroidTools::mIsConnected());
    // On Android the failed call gives an empty string, not the text that is returned on other
    // platforms.
    EXPECT_EQ(clAndroidTools::mGetAndroidLocaleCountryCode(), "");
    at({2031, 4, 5, 9, 8, 7});
    clAndroidTools::ShareScreenshot(picture(0xFF336699u), "m", "s");
    EXPECT_TRUE(engine::files::exists((dir / "2031-04-05-090807.png").string())) << "the file comes first";
    // The whole log in order. The line about the written picture stands before the ShareScreenshot
    // error, so the file is already saved when the call to Java fails.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ERROR: Java: mGetSDKLevel: no Java runtime",
                                                     "ERROR: Java: mIsConnected: no Java runtime",
                                                     "ERROR: Java: mGetAndroidLocaleCountryCode: no Java runtime",
                                                     "Screenshot written to " + (dir / "2031-04-05-090807.png").string(),
                                                     "ERROR: Java: ShareScreenshot: no Java runtime"}));
}

TEST_F(AndroidToolsOffJvm, ThePictureIsNamedAfterTheLocalTime) {
    struct Case {
        engine::LocalDateTime time;
        const char* name;
    };
    // Single digits are padded and hours run from 00 to 23: 4 March, 5:06:07 gives
    // 2031-03-04-050607.
    const std::vector<Case> cases{
        {{2031, 1, 2, 0, 0, 0}, "2031-01-02-000000.png"},    // midnight
        {{2031, 6, 15, 12, 0, 0}, "2031-06-15-120000.png"},  // noon
        {{2031, 12, 31, 23, 59, 59}, "2031-12-31-235959.png"},
        {{2031, 3, 4, 5, 6, 7}, "2031-03-04-050607.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.time);
        clAndroidTools::ShareScreenshot(picture(0xFF336699u), "m", "s");
        const std::string path = (dir / c.name).string();
        EXPECT_EQ(clAndroidTools::mGetLastScreenshotPath(), path);
        EXPECT_TRUE(engine::files::exists(path));
    }
    // One file for each case: no name was used twice and nothing else was left in the directory.
    EXPECT_EQ(filesInDir().size(), cases.size());
}

TEST_F(AndroidToolsOffJvm, TwoSharesInOneSecondLeaveOneFileWithTheSecondPicture) {
    at({2031, 4, 5, 9, 8, 7});
    clAndroidTools::ShareScreenshot(picture(0xFF112233u), "m", "s");
    clAndroidTools::ShareScreenshot(picture(0xFFAABBCCu), "m", "s");
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"2031-04-05-090807.png"});
    // Reads the picture back through the loader, since the file's name alone cannot tell which of
    // the two shares it holds.
    const auto written = engine::Texture::load((dir / "2031-04-05-090807.png").string());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixels()[0], 0xFFAABBCCu);
}

TEST_F(AndroidToolsOffJvm, AShareThatCannotWriteLeavesNoFileAndSaysSo) {
    at({2031, 4, 5, 9, 8, 7});
    // Puts a good file under the very name that the failing share will use, so the test can see
    // whether it gets damaged.
    clAndroidTools::ShareScreenshot(picture(0xFF112233u), "m", "s");
    engine::files::failNextWriteAfter(10);
    clAndroidTools::ShareScreenshot(picture(0xFFAABBCCu), "m", "s");
    // The path is cleared on failure and does not go on naming the first picture.
    EXPECT_EQ(clAndroidTools::mGetLastScreenshotPath(), "");
    EXPECT_TRUE(log.contains("ERROR: ShareScreenshot: the picture could not be written: cannot write"));
    // The first picture is whole, and no temporary file is left.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"2031-04-05-090807.png"});
    EXPECT_EQ(engine::Texture::load((dir / "2031-04-05-090807.png").string())->pixels()[0], 0xFF112233u);

    // Drops the earlier lines so that the null picture's message can be compared as the whole log.
    log.clear();
    clAndroidTools::ShareScreenshot(nullptr, "m", "s");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR: ShareScreenshot: there is no picture to share"});
    EXPECT_EQ(clAndroidTools::mGetLastScreenshotPath(), "");
}

}  // namespace
