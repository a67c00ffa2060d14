#include <gtest/gtest.h>

#include <sys/wait.h>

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
    void SetUp() override {
        if (!fs::exists("./gyrolane")) GTEST_SKIP() << "the gyrolane program is not built";
        dir = fs::temp_directory_path() / ("gyro_program_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Runs the program with `args`; its exit status, and what it wrote to standard error.
    int run(const std::string& args, std::string* errors = nullptr) {
        const fs::path err = dir / "stderr.txt";
        const std::string cmd = "SDL_AUDIODRIVER=dummy ./gyrolane --data-dir " + dir.string() + " " + args +
                                " > /dev/null 2> " + err.string();
        const int raw = std::system(cmd.c_str());
        if (errors) {
            std::ifstream in(err);
            std::stringstream all;
            all << in.rdbuf();
            *errors = all.str();
        }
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
    EXPECT_EQ(errors, "gyrolane: --frames: 'soon' is not a whole number of at least 1\n");
}

TEST_F(Program, ABadScriptLineStopsTheRunBeforeItStarts) {
    std::ofstream(file("bad.txt")) << "0 tap 10 10\n1 wave\n";
    std::string errors;
    EXPECT_EQ(run("--headless --frames 3 --screenshot 0:" + file("never.png") + " --script " + file("bad.txt"), &errors), 2);
    EXPECT_NE(errors.find("line 2: unknown event 'wave'"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(file("never.png")));
}

TEST_F(Program, AScriptDrivesTheRunAndQuitsIt) {
    std::ofstream(file("run.txt")) << "# tap, shoot, quit\n"
                                      "1 tap 100 100\n"
                                      "3 screenshot " << file("scripted.png") << "\n"
                                      "4 quit\n";
    EXPECT_EQ(run("--headless --script " + file("run.txt")), 0);
    EXPECT_TRUE(fs::exists(file("scripted.png")));
}

TEST_F(Program, TappingAMissingObjectIsReportedAndFailsTheRun) {
    std::ofstream(file("tap.txt")) << "1 tap-object Nobody\n2 quit\n";
    std::string errors;
    EXPECT_EQ(run("--headless --script " + file("tap.txt"), &errors), 1);
    EXPECT_NE(errors.find("ERROR: script line 1: no active object Nobody"), std::string::npos) << errors;
}

// A window dragged to another shape shows the whole picture of the shape it had at start,
// centred, with the background colour around it.
TEST_F(Program, AResizedRunKeepsItsPictureWholeBetweenBorders) {
    struct Case {
        int width, height;
        int left, top, pictureWidth, pictureHeight;
    };
    for (const Case& c : {Case{400, 900, 0, 183, 400, 533}, Case{900, 600, 225, 0, 450, 600}}) {
        const std::string shot = file("resized.png");
        std::ofstream(file("resize.txt")) << "5 resize " << c.width << " " << c.height << "\n8 screenshot " << shot << "\n9 quit\n";
        ASSERT_EQ(run("--headless --dt 0.0166667 --script " + file("resize.txt")), 0);
        auto picture = engine::Texture::load(shot);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width(), c.width);
        ASSERT_EQ(picture->height(), c.height);
        const auto rgb = [&](int x, int y) { return picture->pixels()[size_t(y * c.width + x)] & 0xFFFFFFu; };
        const uint32_t border = 0x292728u;  // the game's default background, (41, 39, 40)
        // The splash's corners are its own background; its middle, the rings, is not.
        EXPECT_EQ(rgb(c.left / 2, c.top / 2), border);
        EXPECT_EQ(rgb(c.width - 1 - c.left / 2, c.height - 1 - c.top / 2), border);
        int ringPixels = 0;
        for (int x = c.left; x < c.left + c.pictureWidth; ++x) ringPixels += rgb(x, c.top + c.pictureHeight * 2 / 5) != border;
        EXPECT_GT(ringPixels, c.pictureWidth / 20) << c.width << "x" << c.height;
    }
}

TEST_F(Program, TheTraceTellsWhatWasShownAndHeardFrameByFrame) {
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

}  // namespace
