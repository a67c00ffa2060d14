#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Resources.h"

using namespace engine;

namespace {

// A resource folder with files out of name order, a subfolder and a file of the subfolder.
class ResourceFolders : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gyro-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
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
    EXPECT_EQ(Resources::listFolder("Sounds/"), expected);
    EXPECT_TRUE(Resources::listFolder("Musics").empty());
    EXPECT_EQ(Resources::assetName(expected[1]), "01_death");
}

}  // namespace
