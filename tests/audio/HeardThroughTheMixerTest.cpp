// What a player would hear: a level's start cue and two hops played through the sound manager
// and the mixer, recorded by SDL's disk audio driver instead of a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/host/Stages.h"
#include "engine/scene/Runtime.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameDefs.h"

namespace {

constexpr int kRate = 44100;  // the mixer's output: 16-bit stereo

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (hadOld_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

struct Sound {
    double from, to;  // seconds into the recording
};

// Stretches of sound in the left channel, split wherever it stays silent for 50 ms.
std::vector<Sound> soundsIn(const std::vector<int16_t>& left) {
    std::vector<Sound> sounds;
    const size_t gap = kRate / 20;
    size_t quiet = gap;
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::abs(int(left[i])) <= 40) {
            ++quiet;
            continue;
        }
        const double t = double(i) / kRate;
        if (quiet >= gap)
            sounds.push_back({t, t});
        else
            sounds.back().to = t;
        quiet = 0;
    }
    return sounds;
}

double pitch(const std::vector<int16_t>& left, double from, double to) {
    int crossings = 0;
    for (size_t i = size_t(from * kRate); i + 1 < size_t(to * kRate); ++i)
        crossings += (left[i] < 0) != (left[i + 1] < 0);
    return crossings / 2.0 / (to - from);
}

TEST(HeardThroughTheMixer, ALevelsStartCueAndHopsReachTheRecording) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gyro-heard-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string recording = (dir / "heard.raw").string();
    engine::files::setDataDirectory((dir / "data").string());
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", recording);
        engine::Runtime rt;
        engine::LogCapture log;
        engine::Log::setQuiet(true);
        engine::StageOptions options;
        options.sound = true;
        engine::installStages(rt, options);
        engine::Log::setQuiet(false);
        if (log.contains("no audio device")) GTEST_SKIP() << "SDL has no disk audio driver here";
        content::registerAll(rt);
        clSoundManager& manager = *rt.scene().instantiate("Managers/SoundManager")->getComponent<clSoundManager>();
        while (!manager.mLoadAudio()) rt.step(1.0f / 60.0f);

        // Frames in real time, as the game runs: the device plays at its own pace.
        auto runFor = [&](double seconds) {
            const auto start = std::chrono::steady_clock::now();
            auto last = start;
            while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const auto now = std::chrono::steady_clock::now();
                rt.step(std::chrono::duration<float>(now - last).count());
                last = now;
            }
        };
        runFor(0.2);
        manager.mPlaySound(clGameDefs::cSOUND_START);
        runFor(1.0);
        manager.mPlaySound(clGameDefs::cSOUND_MOVE);
        runFor(0.4);
        manager.mPlaySound(clGameDefs::cSOUND_MOVE);
        runFor(0.5);
    }
    engine::files::setDataDirectory("");

    std::ifstream in(recording, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    std::vector<int16_t> left;
    for (size_t i = 0; i + 3 < raw.size(); i += 4)
        left.push_back(int16_t(uint16_t(uint8_t(raw[i])) | uint16_t(uint8_t(raw[i + 1])) << 8));
    ASSERT_GT(left.size(), size_t(kRate)) << "the recording holds at least a second";

    const std::vector<Sound> sounds = soundsIn(left);
    ASSERT_EQ(sounds.size(), 3u);
    const Sound cue = sounds[0], hop = sounds[1], secondHop = sounds[2];
    EXPECT_NEAR(cue.to - cue.from, 0.79, 0.02) << "the start cue is heard whole";
    EXPECT_NEAR(hop.from - cue.from, 1.0, 0.15);
    EXPECT_NEAR(secondHop.from - hop.from, 0.4, 0.15);
    for (const Sound& h : {hop, secondHop}) {
        EXPECT_NEAR(h.to - h.from, 0.16, 0.04);
        const double p = pitch(left, h.from, h.to);
        EXPECT_GT(p, 250.0);
        EXPECT_LT(p, 700.0);
    }
    EXPECT_GT(pitch(left, cue.from + 0.3, cue.from + 0.5), 1.5 * pitch(left, cue.from, cue.from + 0.12))
        << "the cue rises";
}

}  // namespace
