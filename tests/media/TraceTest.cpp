/*
 * Checks the text trace that labels and sounds write, one line for each event, starting with the
 * frame number. The fixture sets up a runtime with its stages and opens the file; a test then sets
 * the frame, acts and compares the whole file with the expected lines.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/host/Stages.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Trace.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// A trace file of its own for each test; the labels and sources write into it.
class Traced : public ::testing::Test {
protected:
    void SetUp() override {
        installStages(rt, {});
        ASSERT_TRUE(Trace::open(path));
    }
    void TearDown() override {
        // The trace is reached through static calls and so outlives the fixture; left open, it
        // would make the check that tracing starts switched off fail in a later test.
        Trace::close();
        std::filesystem::remove(path);
    }
    std::vector<std::string> lines() const {
        // The trace is still open while this reads, so a line must have reached the file by the
        // time the call that wrote it returns.
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // One of the game's sounds, made by the build.
    static std::shared_ptr<AudioClip> clip(const char* name) {
        return AudioClip::load(Resources::assetsDirectory() + "Sounds/" + name + ".wav");
    }
    std::string path = (std::filesystem::temp_directory_path() / ("gyro_trace_" + std::to_string(::getpid()))).string();
    Runtime rt;
};

TEST_F(Traced, ALabelsTextIsALineWhenItChangesWithItsLineBreaksWritten) {
    TextLabel& label = rt.scene().create("TimeLabel").addComponent<TextLabel>();
    Trace::setFrame(12);
    label.setText("30");
    label.setText("30");  // the same text again shows nothing new
    Trace::setFrame(13);
    label.setText("Level\n01");
    // A line break in the text is written as a backslash and an n, which keeps one event on one
    // line.
    EXPECT_EQ(lines(), (std::vector<std::string>{"12 label TimeLabel: 30", "13 label TimeLabel: Level\\n01"}));
}

TEST_F(Traced, ASoundIsALineWhenItStartsToBeHeard) {
    AudioSource& now = rt.scene().create("now").addComponent<AudioSource>();
    AudioSource& later = rt.scene().create("later").addComponent<AudioSource>();
    now.clip = clip("04_move");
    later.clip = clip("02_goal");
    Trace::setFrame(1);
    now.play();
    later.playDelayed(0.05f);
    // The delay of 0.05 s is not yet over after frames 2 and 3, at 0.02 and 0.04 s. Frame 4
    // reaches 0.06 s, so that is the frame written for the delayed sound.
    for (uint64_t frame = 2; frame <= 5; ++frame) {
        Trace::setFrame(frame);
        rt.step(0.02f);
    }
    EXPECT_EQ(lines(), (std::vector<std::string>{"1 sound 04_move", "4 sound 02_goal"}));
}

TEST(TraceOff, NothingIsWrittenUntilAFileIsOpened) {
    Runtime rt;
    installStages(rt, {});
    EXPECT_FALSE(Trace::on());
    rt.scene().create("label").addComponent<TextLabel>().setText("quiet");
    // The folder does not exist, and a failed open must leave tracing off.
    EXPECT_FALSE(Trace::open("/nonexistent-folder/trace.txt"));
    EXPECT_FALSE(Trace::on());
}

}  // namespace
