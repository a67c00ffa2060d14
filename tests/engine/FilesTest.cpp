#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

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
    // The names in the data directory: a save leaves its file and no temporary one.
    std::set<std::string> names() const {
        std::set<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(dir)) n.insert(e.path().filename().string());
        return n;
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
    EXPECT_EQ(names(), std::set<std::string>{"a.dat"});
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
    EXPECT_EQ(names(), std::set<std::string>{"profile.dat"});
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

// A format of known size reads only the bytes it has, however large the file is.
TEST_F(Files, ABoundedReadTakesNoMoreThanItAsksFor) {
    const std::string path = files::dataDirectory() + "big.dat";
    std::vector<uint8_t> big(3 << 20);
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7);
    ASSERT_TRUE(files::writeAtomic(path, big));
    const struct {
        size_t limit, expected;
    } cases[] = {{182, 182}, {0, 0}, {70000, 70000}, {big.size() + 5, big.size()}, {SIZE_MAX, big.size()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const files::ReadResult r = files::readAll(path, c.limit);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.bytes.size(), c.expected);
        EXPECT_TRUE(std::equal(r.bytes.begin(), r.bytes.end(), big.begin()));
    }
}

// A save through a symbolic link replaces the file at the end of the link, which stays a link.
TEST_F(Files, ASaveGoesThroughSymbolicLinks) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "elsewhere");
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link in the data directory, what it names
        std::string target;                                      // where the bytes must land
        bool targetExists;
    } cases[] = {
        {"relative link", {{"p.dat", "elsewhere/real.dat"}}, "elsewhere/real.dat", true},
        {"absolute link", {{"p.dat", (dir / "elsewhere/real.dat").string()}}, "elsewhere/real.dat", true},
        {"chain of two", {{"p.dat", "hop.dat"}, {"hop.dat", "elsewhere/real.dat"}}, "elsewhere/real.dat", true},
        {"link to nothing yet", {{"p.dat", "elsewhere/new.dat"}}, "elsewhere/new.dat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [link, to] : c.links) fs::remove(dir / link);
        fs::remove(dir / c.target);
        if (c.targetExists) {
            ASSERT_TRUE(files::writeAtomic((dir / c.target).string(), bytes({1})));
        }
        for (const auto& [link, to] : c.links) fs::create_symlink(to, dir / link);
        std::string error;
        ASSERT_TRUE(files::writeAtomic((dir / "p.dat").string(), bytes({4, 5, 6}), &error)) << error;
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir / link).string(), to);
        }
        EXPECT_EQ(files::readAll((dir / c.target).string()).bytes, bytes({4, 5, 6}));
        EXPECT_EQ(files::readAll((dir / "p.dat").string()).bytes, bytes({4, 5, 6}));
        for (const auto& e : fs::directory_iterator(dir / "elsewhere"))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

TEST_F(Files, ASaveKeepsTheFilesPermissions) {
    const std::string path = files::dataDirectory() + "p.dat";
    ASSERT_TRUE(files::writeAtomic(path, bytes({1})));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(files::writeAtomic(path, bytes({2})));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Two writer processes that both save (the test hook lets the second past the data directory's
// lock), each its own whole file many times over, while this process reads: every save succeeds
// and every read finds one writer's file whole. Then one writer is killed mid-run: what it left
// is still a whole file, and the next lock clears its temporary file away.
TEST_F(Files, TwoWritersAtOnceLeaveTheFileWholeEveryTime) {
    constexpr size_t kSize = 182;
    constexpr int kSaves = 400;
    const std::string path = files::dataDirectory() + "profiles.dat";
    ASSERT_TRUE(files::writeAtomic(path, std::vector<uint8_t>(kSize, 'a')));
    const auto writer = [&](uint8_t fill, int saves) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        Log::setQuiet(true);
        files::lockDataDirectory();
        files::writeDespiteLock(true);
        int failures = 0;
        for (int i = 0; i < saves; ++i) failures += !files::writeAtomic(path, std::vector<uint8_t>(kSize, fill));
        ::_exit(std::min(failures, 100));
    };
    int reads = 0, torn = 0;
    const auto wholeRead = [&] {
        const files::ReadResult r = files::readAll(path);
        ++reads;
        return r.ok && r.bytes.size() == kSize && std::count(r.bytes.begin(), r.bytes.end(), r.bytes[0]) == long(kSize);
    };
    // Reads as fast as it can until every writer has ended; their exit codes (-1: killed).
    const auto readWhileWriting = [&](std::vector<pid_t> running) {
        std::vector<int> codes;
        while (!running.empty()) {
            torn += !wholeRead();
            std::erase_if(running, [&](pid_t pid) {
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) != pid) return false;
                codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                return true;
            });
        }
        std::sort(codes.begin(), codes.end());
        return codes;
    };

    EXPECT_EQ(readWhileWriting({writer('b', kSaves), writer('c', kSaves)}), (std::vector<int>{0, 0})) << "saves that failed";
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";

    const pid_t killed = writer('d', 1000000);
    const pid_t racing = writer('e', kSaves);
    ::usleep(50000);
    ::kill(killed, SIGKILL);
    EXPECT_EQ(readWhileWriting({killed, racing}), (std::vector<int>{-1, 0}));
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_TRUE(files::lockDataDirectory());
    EXPECT_EQ(names(), std::set<std::string>{"profiles.dat"}) << "the killed writer's temporary file is gone";
}

// Another process holding the data directory: this one says so once and saves nothing there,
// while a file asked for elsewhere (a screenshot) is still written. Once the other lets go, the
// next run saves again.
TEST_F(Files, ALockedDataDirectoryTurnsSavingOff) {
    const std::string path = files::dataDirectory() + "profiles.dat";
    ASSERT_TRUE(files::writeAtomic(path, bytes({1, 2})));
    const int other = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);  // a description of its own, as another process has
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    LogCapture log;
    Log::setQuiet(true);
    EXPECT_FALSE(files::lockDataDirectory());
    EXPECT_FALSE(files::saving());
    std::string error;
    EXPECT_FALSE(files::writeAtomic(path, bytes({9}), &error));
    EXPECT_NE(error.find("another instance"), std::string::npos) << error;
    const std::filesystem::path outside = dir.parent_path() / (dir.filename().string() + "-shot.png");
    EXPECT_TRUE(files::writeAtomic(outside.string(), bytes({7})));
    std::filesystem::remove(outside);
    Log::setQuiet(false);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("WARNING: another instance of the program is using " + files::dataDirectory()),
              std::string::npos);
    EXPECT_EQ(files::readAll(path).bytes, bytes({1, 2}));

    ::close(other);
    EXPECT_TRUE(files::lockDataDirectory());
    EXPECT_TRUE(files::saving());
    EXPECT_TRUE(files::writeAtomic(path, bytes({9})));
    EXPECT_EQ(files::readAll(path).bytes, bytes({9}));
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
