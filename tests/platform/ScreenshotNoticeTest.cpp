/*
 * Checks the popup that follows a shared screenshot: its caption, the path it names, and its
 * absence on Android. Each fixture test first runs the share, because the notice reports the
 * outcome of the latest one, then looks the popup up by the returned id. The clock, platform, log
 * and data directory are global settings, so tear-down puts them back for later tests. Path
 * wrapping is tested apart, without a world.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "src/menus/popups/clPopupOk.h"
#include "src/platform/clAndroidTools.h"
#include "src/platform/clScreenshotNotice.h"
#include "tests/menus/MenuTestKit.h"

namespace {

// A results screen's share on a desktop: the picture is written, then the popup says where.
class ScreenshotNotice : public ::testing::Test {
protected:
    menutest::MenuWorld world;
    // The long last folder makes a path that hardly fits one popup line. Clean-up goes through
    // parent_path, so the outer folder with the process id and test name is removed too.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                (std::string("gyro-notice-") + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
                                "a-rather-long-folder-name";

    void SetUp() override {
        std::filesystem::remove_all(dir.parent_path());
        engine::files::setDataDirectory(dir.string());
        world.addIdleMenuManager();
        clGameRefs::pMenuManager.mAssign(world.manager->sceneObject());
        // A fixed time gives a file name the test can foretell: 2031-04-05-090807.png, with two
        // digits for each part after the year.
        clAndroidTools::mSetClock([] { return engine::LocalDateTime{2031, 4, 5, 9, 8, 7}; });
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        clAndroidTools::mSetClock({});
        engine::Application::overridePlatform(std::nullopt);
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir.parent_path());
    }
    void share() {
        clAndroidTools::ShareScreenshot(engine::Texture::fromPixels("p", 1, 1, {0xFFFFFFFFu}), "m", "s");
    }
    clPopupOk* popup(int id) { return dynamic_cast<clPopupOk*>(world.popups->GetPopupInstanceByID(id)); }
    // Takes out the line breaks added for display, so the test compares the path itself and not
    // where it was broken.
    static std::string unwrapped(std::string text) {
        std::erase(text, '\n');
        return text;
    }
};

TEST_F(ScreenshotNotice, ThePopupNamesTheFileTheShareWrote) {
    share();
    const int id = clScreenshotNotice::mShowWhereThePictureWent();
    ASSERT_NE(popup(id), nullptr);
    EXPECT_EQ(popup(id)->caption->text(), "Picture saved");
    EXPECT_EQ(unwrapped(popup(id)->message->text()), (dir / "2031-04-05-090807.png").string());
    EXPECT_EQ(popup(id)->buttons[0].text->text(), "Ok");
}

TEST_F(ScreenshotNotice, AShareThatWroteNothingSaysSo) {
    // Set before the share, because it makes the next write fail.
    engine::files::failNextWriteAfter(0);
    share();
    const int id = clScreenshotNotice::mShowWhereThePictureWent();
    ASSERT_NE(popup(id), nullptr);
    EXPECT_EQ(popup(id)->caption->text(), "Picture not saved");
}

TEST_F(ScreenshotNotice, OnAndroidTheSystemsShareFunctionSpeaksInstead) {
    share();
    // Changed only after the share, so the picture is still written the desktop way and the notice
    // alone sees Android.
    engine::Application::overridePlatform(engine::Platform::Android);
    EXPECT_EQ(clScreenshotNotice::mShowWhereThePictureWent(), -1);
    // The first popup in a world gets id 1, so a null here means that none was made.
    EXPECT_EQ(world.popups->GetPopupInstanceByID(1), nullptr);
}

TEST(ScreenshotNoticeText, LongPathsBreakAfterTheirSlashes) {
    struct Case {
        const char* path;
        const char* wrapped;
    };
    const std::vector<Case> cases{
        {"/tmp/2031-04-05-090807.png", "/tmp/\n2031-04-05-090807.png"},
        {"/home/player/.local/share/gyrolane/2031-04-05-090807.png",
         "/home/player/.local/\nshare/gyrolane/\n2031-04-05-090807.png"},
        {"short.png", "short.png"},
        // A name longer than a line is cut where the line ends.
        {"/d/a-name-far-longer-than-any-line.png", "/d/\na-name-far-longer-than-a\nny-line.png"},
    };
    // With 24 characters to a line, "/home/player/.local/" takes 20 and "share/" would make 26, so
    // it moves down. The long name is cut after exactly 24 characters.
    for (const Case& c : cases) EXPECT_EQ(clScreenshotNotice::mWrapPath(c.path, 24), c.wrapped);
}

}  // namespace
