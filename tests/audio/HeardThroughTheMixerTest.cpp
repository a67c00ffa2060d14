// What a player would hear: the game's sounds played through the sound manager and the mixer,
// recorded by SDL's disk audio driver instead of a sound card, in real time as the game runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "engine/host/Stages.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Runtime.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameDefs.h"
#include "tools/synth/WavFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;          // the mixer's output: 16-bit stereo
constexpr int kMinusOneDbfs = 29204;  // 32767 x 10^(-1/20)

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

// A stereo recording, one vector per side.
struct Recording {
    std::vector<int16_t> side[2];
    size_t frames() const { return side[0].size(); }
    double seconds() const { return double(frames()) / kRate; }
};

Recording readRecording(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Recording r;
    for (size_t i = 0; i + 3 < raw.size(); i += 4)
        for (int c = 0; c < 2; ++c)
            r.side[c].push_back(
                int16_t(uint16_t(uint8_t(raw[i + 2 * c])) | uint16_t(uint8_t(raw[i + 2 * c + 1])) << 8));
    return r;
}

int peakOf(const Recording& r) {
    int p = 0;
    for (const auto& side : r.side)
        for (int16_t s : side) p = std::max(p, std::abs(int(s)));
    return p;
}

// The largest step between neighbouring samples of either side, over frames [from, to).
int largestStep(const std::vector<int16_t>* sides, size_t sideCount, size_t from, size_t to) {
    int step = 0;
    for (size_t c = 0; c < sideCount; ++c)
        for (size_t i = std::max<size_t>(from, 1); i < std::min(to, sides[c].size()); ++i)
            step = std::max(step, std::abs(int(sides[c][i]) - int(sides[c][i - 1])));
    return step;
}

// The first frame from which the recording is silent to its end.
size_t silentFrom(const Recording& r) {
    size_t f = r.frames();
    while (f > 0 && r.side[0][f - 1] == 0 && r.side[1][f - 1] == 0) --f;
    return f;
}

// The music as the game ships it, and the largest step it takes by itself (its loop included).
int musicsOwnLargestStep() {
    synth::WavData wav;
    const std::vector<std::string> files = engine::Resources::listFolder("Musics");
    if (files.empty() || !synth::readWav(files[0], wav) || wav.channels != 2) return -1;
    std::vector<int16_t> sides[2];
    for (size_t i = 0; i < wav.samples.size(); ++i) sides[i % 2].push_back(wav.samples[i]);
    for (auto& side : sides) side.push_back(side.front());
    return largestStep(sides, 2, 0, SIZE_MAX);
}

class HeardThroughTheMixer : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("gyro-heard-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Frames in real time, as the game runs: the device plays at its own pace.
    class Clock {
    public:
        using Steady = std::chrono::steady_clock;
        explicit Clock(engine::Runtime& rt) : rt_(rt), last_(Steady::now()), due_(last_) {}
        void runFor(double seconds) {
            due_ += std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
            while (Steady::now() < due_) {
                std::this_thread::sleep_until(std::min(due_, Steady::now() + std::chrono::milliseconds(10)));
                const auto now = Steady::now();
                rt_.step(std::chrono::duration<float>(now - last_).count());
                last_ = now;
            }
        }

    private:
        engine::Runtime& rt_;
        Steady::time_point last_, due_;
    };

    // Runs `scene` on the game's sound manager in this process and returns what was heard.
    bool record(const std::function<void(clSoundManager&, Clock&)>& scene, Recording& heard) {
        const fs::path file = dir / "heard.raw";
        engine::files::setDataDirectory((dir / "data").string());
        bool haveDevice = true;
        {
            ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
            engine::Runtime rt;
            engine::LogCapture log;
            engine::Log::setQuiet(true);
            engine::StageOptions options;
            options.sound = true;
            engine::installStages(rt, options);
            engine::Log::setQuiet(false);
            haveDevice = !log.contains("no audio device");
            if (haveDevice) {
                content::registerAll(rt);
                clSoundManager& manager =
                    *rt.scene().instantiate("Managers/SoundManager")->getComponent<clSoundManager>();
                while (!manager.mLoadAudio()) rt.step(1.0f / 60.0f);
                Clock clock(rt);
                scene(manager, clock);
            }
        }
        engine::files::setDataDirectory("");
        heard = readRecording(file);
        return haveDevice;
    }

    fs::path dir;
};

struct Sound {
    double from, to;  // seconds into the recording
};

// Stretches of sound in the left side, split wherever it stays silent for 50 ms.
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

TEST_F(HeardThroughTheMixer, ALevelsStartCueAndHopsReachTheRecording) {
    Recording heard;
    const bool recorded = record(
        [](clSoundManager& manager, Clock& clock) {
            clock.runFor(0.2);
            manager.mPlaySound(clGameDefs::cSOUND_START);
            clock.runFor(1.0);
            manager.mPlaySound(clGameDefs::cSOUND_MOVE);
            clock.runFor(0.4);
            manager.mPlaySound(clGameDefs::cSOUND_MOVE);
            clock.runFor(0.5);
        },
        heard);
    if (!recorded) GTEST_SKIP() << "SDL has no disk audio driver here";
    const std::vector<int16_t>& left = heard.side[0];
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

// The victory screen ticks while its scores count up over the menu music; when it springs out, the
// music stops wherever its phrase is.
TEST_F(HeardThroughTheMixer, ACountUpOverTheMusicNeverClipsAndTheMusicStopsWithoutAClick) {
    const double musicAlone = 0.5;
    Recording heard;
    const bool recorded = record(
        [&](clSoundManager& manager, Clock& clock) {
            manager.mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
            clock.runFor(0.5);
            for (int step = 0; step < 40; ++step) {
                if (step % 2 == 0) manager.mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
                clock.runFor(0.032);
            }
            clock.runFor(musicAlone);
            manager.mStopMusic();
            clock.runFor(0.3);
        },
        heard);
    if (!recorded) GTEST_SKIP() << "SDL has no disk audio driver here";
    ASSERT_GT(heard.seconds(), 2.0);
    EXPECT_LT(peakOf(heard), kMinusOneDbfs) << "the limiter never had to act";

    const size_t stop = silentFrom(heard);
    ASSERT_GT(stop, size_t(kRate * 1.5)) << "the music was heard";
    EXPECT_GT(heard.frames() - stop, size_t(kRate * 0.15)) << "and then stopped";
    // The last stretch before the silence holds the music alone, the ticks' last tails long gone.
    const size_t musicOnly = stop - size_t(kRate * (musicAlone - 0.15));
    const int own = musicsOwnLargestStep();
    ASSERT_GT(own, 0);
    EXPECT_LE(largestStep(heard.side, 2, musicOnly, stop + 1), own);
}

TEST_F(HeardThroughTheMixer, TheMusicPausedResumedAndStoppedMidPhraseNeverClicks) {
    Recording heard;
    const bool recorded = record(
        [](clSoundManager& manager, Clock& clock) {
            manager.mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
            clock.runFor(1.0);
            manager.mPause(true);
            clock.runFor(0.3);
            manager.mPause(false);
            clock.runFor(0.7);
            manager.mStopMusic();
            clock.runFor(0.3);
        },
        heard);
    if (!recorded) GTEST_SKIP() << "SDL has no disk audio driver here";
    const size_t stop = silentFrom(heard);
    ASSERT_GT(stop, size_t(kRate * 1.5)) << "the music was heard";
    EXPECT_GT(heard.frames() - stop, size_t(kRate * 0.15)) << "and then stopped";
    // The pause is a stretch of silence inside the music.
    size_t longestSilence = 0;
    for (size_t f = 0, run = 0; f < stop; ++f) {
        run = heard.side[0][f] == 0 && heard.side[1][f] == 0 ? run + 1 : 0;
        longestSilence = std::max(longestSilence, run);
    }
    EXPECT_NEAR(double(longestSilence) / kRate, 0.3, 0.06);
    const int own = musicsOwnLargestStep();
    ASSERT_GT(own, 0);
    EXPECT_LE(largestStep(heard.side, 2, 0, heard.frames()), own);
    EXPECT_LT(peakOf(heard), kMinusOneDbfs);
}

// Level 1 played by the level solver's plan through the gyrolane program: the start cue meets the
// first of three deaths in a row, then four hops and the goal, the reset and the level again.
TEST_F(HeardThroughTheMixer, ALevelPlayedWithDeathsInARowNeverClips) {
    if (!fs::exists("./gyrolane") || !fs::exists("./gyrolane-levels")) GTEST_SKIP() << "the programs are not built";
    const fs::path plan = dir / "plan.txt", file = dir / "heard.raw", out = dir / "out.txt";
    ASSERT_EQ(std::system(("./gyrolane-levels --plan 0 | grep -v quit > " + plan.string()).c_str()), 0);
    const std::string run = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file.string() +
                            " ./gyrolane --headless --play-level 0 --dt 0.0166667 --frames 650 --data-dir " +
                            (dir / "data").string() + " --script " + plan.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream printed(out);
    const std::string result((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
    if (result.find("no audio device") != std::string::npos) GTEST_SKIP() << "SDL has no disk audio driver here";
    EXPECT_NE(result.find("result: victory"), std::string::npos) << result;

    const Recording heard = readRecording(file);
    ASSERT_GT(heard.seconds(), 6.0);
    EXPECT_GE(soundsIn(heard.side[0]).size(), 6u) << "the cue and deaths, the hops, the goal, the next cue";
    EXPECT_LT(peakOf(heard), kMinusOneDbfs);
}

}  // namespace
