// The sound device opened while the frames run: the game does not wait for it, what plays before
// it is there is heard once it is, and without one the game goes on silently with one warning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStage.h"
#include "engine/host/Stages.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Runtime.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the length of a scope. The destructor puts the old value back,
// or unsets the name if there was none, so one test's driver choice does not leak into the next.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string before setenv, since the pointer from getenv may
        // no longer hold once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (hadOld_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// Frames at the pace of the clock for `seconds`.
void runFor(engine::Runtime& rt, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto last = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = std::chrono::steady_clock::now();
        // Each step is given the time measured since the last one, not the 10 ms asked for, so a
        // sleep that overshoots does not let frame time fall behind the clock.
        rt.step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

engine::AudioSource& musicPlayer(engine::Runtime& rt) {
    const std::vector<std::string> musics = engine::Resources::listFolder("Musics");
    auto& source = rt.scene().create("music").addComponent<engine::AudioSource>();
    // With an empty folder the source is left without a clip, which the first test catches with
    // its ASSERT on music.clip.
    if (!musics.empty()) source.clip = engine::AudioClip::load(musics[0]);
    source.loop = true;
    return source;
}

TEST(AudioStart, WhatPlaysBeforeTheDeviceIsOpenIsHeardOnceItIs) {
    const fs::path file = fs::temp_directory_path() / ("gyro-start-heard-" + std::to_string(::getpid()) + ".raw");
    bool heardSomething = false;
    {
        // Both variables are declared ahead of the runtime, so they are set before installStages
        // and restored only after the runtime has been destroyed.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        engine::LogCapture log;
        engine::Log::setQuiet(true);
        engine::Runtime rt;
        engine::installStages(rt, {.sound = true, .soundInBackground = true});
        auto* stage = rt.stage<engine::AudioStage>();
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->wantsSound());
        engine::AudioSource& music = musicPlayer(rt);
        ASSERT_TRUE(music.clip);
        EXPECT_TRUE(music.clip->streams());
        music.play();  // before any frame: the device is at best being opened
        rt.step(1.0f / 60.0f);
        runFor(rt, 0.6);
        engine::Log::setQuiet(false);
        if (log.contains("no audio device")) GTEST_SKIP() << "SDL has no disk audio driver here";
        EXPECT_TRUE(stage->hasMixer());
        EXPECT_TRUE(music.isPlaying());
        EXPECT_GT(music.time(), 0.5f);
    }
    // The recording is read after the block above has ended, when the runtime that was writing it
    // is gone.
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char b : raw) heardSomething = heardSomething || b != 0;
    fs::remove(file);
    // A frame is 4 bytes (two 16-bit sides), so 4 x 44100 / 4 = 44100 bytes is 0.25 s. That is
    // well under the 0.6 s run, which leaves time for the device to open.
    EXPECT_GT(raw.size(), 4u * 44100 / 4) << "a quarter of a second and more recorded";
    EXPECT_TRUE(heardSomething) << "the music reached the recording";
}

TEST(AudioStart, WithoutADeviceTheFramesRunSilentlyWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    engine::Log::setQuiet(true);
    {
        engine::Runtime rt;
        engine::installStages(rt, {.sound = true, .soundInBackground = true});
        engine::AudioSource& music = musicPlayer(rt);
        music.play();
        // No sleeping here: 30 steps of 0.05 s make 1.5 s of frame time in an instant, so the
        // position checked below has to follow the steps and not the wall clock.
        for (int i = 0; i < 30; ++i) rt.step(0.05f);
        EXPECT_TRUE(music.isPlaying());
        EXPECT_NEAR(music.time(), 1.5f, 0.01f) << "its state goes on as with a device";
        EXPECT_FALSE(rt.stage<engine::AudioStage>()->hasMixer());
    }
    engine::Log::setQuiet(false);
    // Counted after the runtime is destroyed, so a second warning given during teardown would fail
    // the test too.
    EXPECT_EQ(log.count("WARNING: no audio device"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioStart, AStageGoneBeforeTheDeviceAnswersStillSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    engine::Log::setQuiet(true);
    {
        // No step is run, so the warning has to come out while the stages are installed or while
        // the runtime is destroyed.
        engine::Runtime rt;
        engine::installStages(rt, {.sound = true, .soundInBackground = true});
    }
    engine::Log::setQuiet(false);
    EXPECT_EQ(log.count("WARNING: no audio device"), 1);
}

}  // namespace
