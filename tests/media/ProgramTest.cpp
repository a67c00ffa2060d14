/*
 * Starts the built program through the shell and judges it from outside: by its exit status, its
 * standard error and the files it leaves. Each test works in a temporary directory that SetUp
 * makes and TearDown removes, and which run hands over as the data directory, so saves, log,
 * scripts and screenshots land together. Status 0 is a good run, 1 a run in which something
 * failed, 2 options or a script refused before the start. The last test builds its own command,
 * because it must go without a data directory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

// Whole runs of the gyrolane program, as a person or a script would start it.
class Program : public ::testing::Test {
protected:
    // The program is looked for in the working directory, so the tests must be started from where
    // it was built. The process id in the name keeps test processes running at the same time out
    // of each other's files.
    void SetUp() override {
        if (!fs::exists("./gyrolane")) GTEST_SKIP() << "the gyrolane program is not built";
        dir = fs::temp_directory_path() / ("gyro_program_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // TearDown runs even after SetUp has skipped, and then dir is still empty.
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Runs the program with `args`; its exit status, and what it wrote to standard error.
    int run(const std::string& args, std::string* errors = nullptr) {
        const fs::path err = dir / "stderr.txt";
        // The shell splits this line, so args may hold several options, but a path within it must
        // not contain spaces. SDL's dummy audio driver lets the program run on machines without a
        // sound device.
        const std::string cmd = "SDL_AUDIODRIVER=dummy ./gyrolane --data-dir " + dir.string() + " " + args +
                                " > /dev/null 2> " + err.string();
        const int raw = std::system(cmd.c_str());
        if (errors) {
            std::ifstream in(err);
            std::stringstream all;
            all << in.rdbuf();
            *errors = all.str();
        }
        // system gives a wait status, not an exit code, so it has to be unpacked. An exit status
        // lies between 0 and 255, so -1 cannot be mistaken for one.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string file(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(Program, AHeadlessRunWritesItsScreenshotAtTheAskedSize) {
    EXPECT_EQ(run("--headless --size 540x960 --frames 5 --screenshot 4:" + file("shot.png")), 0);
    auto shot = engine::Texture::load(file("shot.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 540);
    EXPECT_EQ(shot->height(), 960);
    EXPECT_TRUE(fs::exists(dir / "gyrolane.log"));
}

TEST_F(Program, ABadOptionExitsTwoWithOneLine) {
    std::string errors;
    EXPECT_EQ(run("--headless --frames soon", &errors), 2);
    // The whole of standard error is compared, so one more line of output would fail the test.
    EXPECT_EQ(errors, "gyrolane: --frames: 'soon' is not a whole number of at least 1\n");
}

TEST_F(Program, ABadScriptLineStopsTheRunBeforeItStarts) {
    // The temporary stream is closed at the end of this statement, so the script is fully on disk
    // before the program reads it.
    std::ofstream(file("bad.txt")) << "0 tap 10 10\n1 wave\n";
    std::string errors;
    // The screenshot is asked for at frame 0, the earliest there is, so its absence shows that not
    // even the good first line was played.
    EXPECT_EQ(run("--headless --frames 3 --screenshot 0:" + file("never.png") + " --script " + file("bad.txt"), &errors), 2);
    EXPECT_NE(errors.find("line 2: unknown event 'wave'"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(file("never.png")));
}

TEST_F(Program, AScriptDrivesTheRunAndQuitsIt) {
    std::ofstream(file("run.txt")) << "# tap, shoot, quit\n"
                                      "1 tap 100 100\n"
                                      "3 screenshot " << file("scripted.png") << "\n"
                                      "4 quit\n";
    // No --frames is given: the script's quit is what ends this run.
    EXPECT_EQ(run("--headless --script " + file("run.txt")), 0);
    EXPECT_TRUE(fs::exists(file("scripted.png")));
}

TEST_F(Program, TappingAMissingObjectIsReportedAndFailsTheRun) {
    std::ofstream(file("tap.txt")) << "1 tap-object Nobody\n2 quit\n";
    std::string errors;
    // The script itself is well formed, so the run starts, and the missing object comes to light
    // only at frame 1. Hence status 1 and not 2.
    EXPECT_EQ(run("--headless --script " + file("tap.txt"), &errors), 1);
    EXPECT_NE(errors.find("ERROR: script line 1: no active object Nobody"), std::string::npos) << errors;
}

// A window dragged to another shape shows the whole picture of the shape it had at start,
// centred, with the background colour around it.
TEST_F(Program, AResizedRunKeepsItsPictureWholeBetweenBorders) {
    // A window size and where the picture should lie in it. The picture keeps a 3:4 shape: 400
    // wide gives 533 high, leaving (900 - 533) / 2 = 183 above; 600 high gives 450 wide, leaving
    // (900 - 450) / 2 = 225 at the left.
    struct Case {
        int width, height;
        int left, top, pictureWidth, pictureHeight;
    };
    for (const Case& c : {Case{400, 900, 0, 183, 400, 533}, Case{900, 600, 225, 0, 450, 600}}) {
        const std::string shot = file("resized.png");
        // The screenshot comes three frames after the resize, so it shows the new size.
        std::ofstream(file("resize.txt")) << "5 resize " << c.width << " " << c.height << "\n8 screenshot " << shot << "\n9 quit\n";
        ASSERT_EQ(run("--headless --dt 0.0166667 --script " + file("resize.txt")), 0);
        auto picture = engine::Texture::load(shot);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width(), c.width);
        ASSERT_EQ(picture->height(), c.height);
        // The mask drops alpha, so only the colours are compared.
        const auto rgb = [&](int x, int y) { return picture->pixels()[size_t(y * c.width + x)] & 0xFFFFFFu; };
        const uint32_t border = 0x292728u;  // the game's default background, (41, 39, 40)
        // The splash's corners are its own background; its middle, the rings, is not.
        EXPECT_EQ(rgb(c.left / 2, c.top / 2), border);
        // The point opposite the first one, to check the far border too: for 400 x 900 the two are
        // (0, 91) and (399, 808), and the picture ends at row 716.
        EXPECT_EQ(rgb(c.width - 1 - c.left / 2, c.height - 1 - c.top / 2), border);
        int ringPixels = 0;
        // Counts along one row, two fifths down the picture: row 183 + 213 = 396 in the tall
        // window. More than a twentieth of the row must differ from the background, so an empty
        // picture fails.
        for (int x = c.left; x < c.left + c.pictureWidth; ++x) ringPixels += rgb(x, c.top + c.pictureHeight * 2 / 5) != border;
        EXPECT_GT(ringPixels, c.pictureWidth / 20) << c.width << "x" << c.height;
    }
}

TEST_F(Program, TheTraceTellsWhatWasShownAndHeardFrameByFrame) {
    // 200 frames of a sixtieth of a second are about 3.3 s of play, by which time the music must
    // have begun.
    ASSERT_EQ(run("--headless --dt 0.0166667 --frames 200 --trace " + file("trace.txt")), 0);
    std::ifstream in(file("trace.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "0 screen Splash");
    const bool music = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find(" sound 00_calm_orbit") != std::string::npos;
    });
    EXPECT_TRUE(music);
}

// Scripts the program cannot play: it ends with status 2 before the run starts, saying why.
TEST_F(Program, AnUnplayableScriptExitsTwo) {
    // The number is the largest 64-bit one. A tap lets go one frame after it presses, and there is
    // no frame after this.
    std::ofstream(file("last.txt")) << "0 tap 10 10\n18446744073709551615 tap 10 10\n";
    const struct {
        std::string script, said;
    } cases[] = {
        {file("last.txt"), "line 2: frame 18446744073709551615 is past the last frame"},
        {dir.string(), dir.string() + " is a folder, not a script file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string errors;
        EXPECT_EQ(run("--headless --frames 3 --script " + c.script, &errors), 2);
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    }
}

// While another program holds the data directory, a second one plays, says once that it does not
// save, and writes no save file; once the first lets go, runs save again.
TEST_F(Program, ASecondInstancePlaysWithoutSaving) {
    // A flock lock belongs to the opened descriptor, so holding it here stands in for another
    // running instance. It has to stay open until the run has ended; LOCK_NB makes a lock already
    // taken fail at once instead of hanging the test.
    const int first = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    std::string errors;
    EXPECT_EQ(run("--headless --dt 0.0166667 --frames 400", &errors), 0);
    ::close(first);
    size_t said = 0;
    for (size_t at = errors.find("another instance"); at != std::string::npos; at = errors.find("another instance", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << errors;
    EXPECT_NE(errors.find("WARNING: another instance of the program is using " + dir.string() + "/; this one plays without saving"),
              std::string::npos) << errors;
    EXPECT_EQ(errors.find("mSaveData"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "profiles.dat"));
    EXPECT_FALSE(fs::exists(dir / "sound.dat"));

    // The same run with the lock gone: that the files appear now shows it was the lock that kept
    // them away before.
    EXPECT_EQ(run("--headless --dt 0.0166667 --frames 400"), 0);
    EXPECT_TRUE(fs::exists(dir / "profiles.dat"));
    EXPECT_TRUE(fs::exists(dir / "sound.dat"));
}

// With no per-user data directory to be had and no --data-dir, the saves land in the working
// directory, and one line says so.
TEST_F(Program, WithoutADataDirectorySavesGoToTheWorkingDirectoryAndSaySo) {
    // Made absolute first, because the command changes directory before it starts the program.
    const fs::path program = fs::absolute("./gyrolane");
    const fs::path err = dir / "stderr.txt";
    // No directory can be made under /proc, so the per-user place fails even for root. The cd
    // affects only the shell, not the test process.
    const std::string cmd = "cd " + dir.string() + " && XDG_DATA_HOME=/proc/gyro-nowhere SDL_AUDIODRIVER=dummy " +
                            program.string() + " --headless --dt 0.0166667 --frames 400 > /dev/null 2> " + err.string();
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream in(err);
    std::stringstream all;
    all << in.rdbuf();
    const std::string errors = all.str();
    const std::string said = "saves go to the working directory " + dir.string() + "/";
    EXPECT_NE(errors.find("WARNING: cannot make the per-user data directory"), std::string::npos) << errors;
    EXPECT_NE(errors.find(said), std::string::npos) << errors;
    // The first and the last find being the same place means the line occurs once.
    EXPECT_EQ(errors.find(said), errors.rfind(said)) << "said once";
    EXPECT_TRUE(fs::exists(dir / "profiles.dat"));
    EXPECT_TRUE(fs::exists(dir / "sound.dat"));
}

}  // namespace
