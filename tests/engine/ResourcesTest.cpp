/*
 * Tests the listing of asset folders and the warnings for missing ones against a real temporary
 * folder. The fixture builds the files and points Resources at them before each test. The assets
 * directory is shared static state, so each test must put it back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

using namespace engine;

namespace {

// A resource folder with files out of name order, a subfolder and a file of the subfolder.
class ResourceFolders : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gyro-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // Clears whatever a run with the same folder name left behind, as a stray file would
        // change the listing.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Sounds" / "Extra");
        for (const char* name : {"Sounds/02_goal.wav", "Sounds/00_tap.wav", "Sounds/01_death.wav", "Sounds/Extra/9.wav"})
            std::ofstream(dir / name) << "x";
        Resources::setAssetsDirectory(dir.string());
    }
    void TearDown() override {
        Resources::setAssetsDirectory("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(ResourceFolders, ListTheFolderItselfInNameOrder) {
    const std::string sounds = (dir / "Sounds").string();
    const std::vector<std::string> expected{sounds + "/00_tap.wav", sounds + "/01_death.wav", sounds + "/02_goal.wav"};
    EXPECT_EQ(Resources::listFolder("Sounds"), expected);
    // A trailing slash in the request must not show up as a double slash in the paths.
    EXPECT_EQ(Resources::listFolder("Sounds/"), expected);
    EXPECT_TRUE(Resources::listFolder("Musics").empty());
    // The asset name drops both the folder and the extension.
    EXPECT_EQ(Resources::assetName(expected[1]), "01_death");
}

// A missing folder is said once per look; an empty one is simply empty.
TEST_F(ResourceFolders, AMissingFolderOrAssetsFolderIsSaid) {
    std::filesystem::create_directories(dir / "Empty");
    LogCapture log;
    // Quiet mode does not keep the lines from the capture, which is still expected to hold them
    // below.
    Log::setQuiet(true);
    EXPECT_TRUE(Resources::listFolder("Musics").empty());
    EXPECT_TRUE(Resources::listFolder("Empty").empty());
    Resources::setAssetsDirectory((dir / "nowhere").string());
    Log::setQuiet(false);
    // One line for Musics and one for the assets folder; the empty folder adds none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "WARNING: the asset folder " + (dir / "Musics").string() + " is missing");
    EXPECT_EQ(log.lines()[1], "WARNING: no assets folder at " + (dir / "nowhere").string() +
                                  "/: the game runs without its fonts, sounds and pictures");
}

}  // namespace
