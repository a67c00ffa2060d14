#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gyro-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        files::setDataDirectory(dir.string());
    }
    void TearDown() override {
        files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    static std::vector<uint8_t> bytes(std::initializer_list<uint8_t> b) { return b; }
};

TEST_F(Files, DataDirectoryEndsInASeparatorAndIsCreated) {
    const std::string d = files::dataDirectory();
    EXPECT_EQ(d.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(d));
}

TEST_F(Files, WriteThenReadWhole) {
    const std::string path = files::dataDirectory() + "a.dat";
    EXPECT_FALSE(files::exists(path));
    const auto data = bytes({1, 2, 3, 0, 255});
    std::string error;
    ASSERT_TRUE(files::writeAtomic(path, data, &error)) << error;
    EXPECT_TRUE(files::exists(path));
    const files::ReadResult r = files::readAll(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, data);
    EXPECT_FALSE(files::exists(path + ".tmp"));
}

TEST_F(Files, FailedWriteLeavesTheOldFileWhole) {
    const std::string path = files::dataDirectory() + "profile.dat";
    const auto before = bytes({9, 8, 7, 6});
    ASSERT_TRUE(files::writeAtomic(path, before));
    files::failNextWriteAfter(2);
    std::string error;
    EXPECT_FALSE(files::writeAtomic(path, bytes({1, 1, 1, 1, 1, 1}), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files::readAll(path).bytes, before);
    EXPECT_FALSE(files::exists(path + ".tmp"));
    // The fault was for one write only.
    EXPECT_TRUE(files::writeAtomic(path, bytes({5})));
    EXPECT_EQ(files::readAll(path).bytes, bytes({5}));
}

TEST_F(Files, MissingFilesAndFoldersAreReportedNotThrown) {
    const files::ReadResult r = files::readAll(files::dataDirectory() + "nope.dat");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("nope.dat"), std::string::npos);
    std::string error;
    EXPECT_FALSE(files::writeAtomic(files::dataDirectory() + "no/such/dir/x.dat", bytes({1}), &error));
    EXPECT_FALSE(error.empty());
}

TEST(LogLines, CaptureSeesEveryLineWhole) {
    LogCapture capture;
    Log::setQuiet(true);
    log("ERROR: first");
    log("second line");
    Log::setQuiet(false);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("ERROR: first"));
    EXPECT_EQ(capture.count("line"), 1);
}

}  // namespace
