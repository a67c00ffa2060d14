/*
 * Runs the built gyrolane program as a separate process and judges it by what it leaves behind:
 * its exit code, the sizes of its saved files, its output and the order of its log lines.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives no lines, so a missing log fails at the first expected line.
std::vector<std::string> linesOf(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The gyrolane program started as a player starts it, headless for five seconds.
TEST(ProgramStart, APlainStartLoadsInOrderAndAsksForTheMainMenuOnce) {
    if (!fs::exists("./gyrolane")) GTEST_SKIP() << "the gyrolane program is not built";
    // The process id keeps runs going on at the same time apart; clearing the directory first
    // removes what an earlier run with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("gyro-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // 300 frames of 0.0166667 s make the five seconds.
    const std::string cmd = "SDL_AUDIODRIVER=dummy ./gyrolane --headless --dt 0.0166667 --frames 300 --data-dir " +
                            dir.string() + " > " + (dir / "out.txt").string() + " 2> /dev/null";
    // This is a wait status, not an exit code, so it is unpacked with the macros below.
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);

    EXPECT_EQ(fs::file_size(dir / "profiles.dat"), 182u);
    EXPECT_EQ(fs::file_size(dir / "sound.dat"), 2u);
    EXPECT_TRUE(linesOf(dir / "out.txt").empty()) << "no level is played, so no result is printed";

    const std::vector<std::string> log = linesOf(dir / "gyrolane.log");
    const std::vector<std::string> order{"Start-up: AdManager created",      "Start-up: SoundManager created",
                                         "Start-up: music and sounds loaded", "Country: ",
                                         "Start-up: ProfileManager created", "Start-up: Playfield created",
                                         "Start-up: GameManager created",    "Start-up: done",
                                         "Game flow: main menu"};
    // Each search starts where the last one matched, so other lines may stand between but the
    // order must hold. Matching by prefix lets "Country: " end in anything.
    auto at = log.begin();
    for (const std::string& expected : order) {
        at = std::find_if(at, log.end(), [&](const std::string& line) { return line.rfind(expected, 0) == 0; });
        ASSERT_NE(at, log.end()) << "'" << expected << "' missing or out of order";
    }
    // The search above would accept a second main menu line, so the whole log is counted.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Game flow: main menu"), 1);
    fs::remove_all(dir);
}

}  // namespace
