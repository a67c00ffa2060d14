#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/host/Stages.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// A mono 16-bit WAV file of `samples` samples of silence at `rate`.
void writeWav(const std::string& path, int rate, int samples, int channels = 1) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = uint32_t(samples) * 2u * uint32_t(channels);
    f.write("RIFF", 4);
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2u * uint32_t(channels));
    u16(uint16_t(2 * channels));
    u16(16);
    f.write("data", 4);
    u32(data);
    std::vector<char> zeros(data, 0);
    f.write(zeros.data(), std::streamsize(zeros.size()));
}

class AudioFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("gyro_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Sounds");
        Resources::setAssetsDirectory(dir.string());
    }
    void TearDown() override {
        Resources::setAssetsDirectory("");
        std::filesystem::remove_all(dir);
    }
    std::string sound(const std::string& name) { return (dir / "Sounds" / name).string(); }
    std::filesystem::path dir;
};

class AudioStates : public AudioFolder, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AudioFolder::SetUp();
        writeWav(sound("tone.wav"), 44100, 44100);  // one second
        // With the mixer on the dummy driver, or silently: the state is the same.
        installStages(rt, {.sound = GetParam()});
        clip = AudioClip::load(sound("tone.wav"));
        ASSERT_TRUE(clip);
        source = &rt.scene().create("speaker").addComponent<AudioSource>();
        source->clip = clip;
    }
    void steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
    Runtime rt;
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_P(AudioStates, PositionAdvancesInRealTimeAndTheClipEnds) {
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    steps(3);
    EXPECT_NEAR(source->timeSamples(), 13230, 2);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);
    Time::setTimeScale(0.0f);  // game time stops; audio goes on in real time
    steps(3);
    EXPECT_NEAR(source->time(), 0.6f, 1e-4);
    steps(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_P(AudioStates, PauseHoldsThePositionAndUnPauseGoesOn) {
    source->play();
    steps(2);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    steps(5);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    steps(2);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    source->unPause();  // nothing to resume after a stop
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioStates, DelayedPlayWaitsThenRuns) {
    source->playDelayed(0.25f);
    EXPECT_TRUE(source->isPlaying());
    steps(2);
    EXPECT_EQ(source->timeSamples(), 0);
    steps(1);  // 0.3 s: 0.05 s past the delay
    EXPECT_NEAR(source->time(), 0.05f, 1e-4);
    source->pause();  // a pause during the delay holds the delay too
    source->stop();
    source->playDelayed(0.25f);
    steps(1);
    source->pause();
    steps(5);
    source->unPause();
    steps(1);
    EXPECT_EQ(source->timeSamples(), 0);
    steps(1);
    EXPECT_NEAR(source->time(), 0.05f, 1e-4);
}

TEST_P(AudioStates, StartsAtASamplePositionAndLoops) {
    source->loop = true;
    source->setTimeSamples(22050);
    EXPECT_EQ(source->timeSamples(), 22050);
    source->play();
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    steps(7);  // 1.2 s: wrapped round once
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3);
    source->setTimeSamples(44100 * 3);  // beyond the end: kept inside the clip
    EXPECT_LT(source->timeSamples(), 44100);
    source->play();  // a replay starts over
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_P(AudioStates, VolumeStaysWithinZeroAndOne) {
    for (auto [given, kept] : {std::pair{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}}) {
        source->setVolume(given);
        EXPECT_EQ(source->volume(), kept) << given;
    }
}

TEST_P(AudioStates, NoClipNeverPlays) {
    source->clip.reset();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = clip;
    source->play();
    source->clip.reset();  // taken away while playing: the source stops
    steps(1);
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(MixerOrSilent, AudioStates, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mixer" : "Silent"; });

TEST_F(AudioFolder, LoadsEveryClipOfAFolderInNameOrderAndABadFileStaysSilentInItsPlace) {
    writeWav(sound("02_b.wav"), 22050, 100);
    writeWav(sound("01_a.wav"), 22050, 100, 2);
    std::ofstream(sound("00_broken.wav")) << "not a wave";
    std::ofstream(sound("readme.txt")) << "notes";
    LogCapture logged;
    Log::setQuiet(true);
    auto clips = AudioClip::loadFolder("Sounds");
    Log::setQuiet(false);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name(), "00_broken");
    EXPECT_EQ(clips[0]->samples(), 0);
    EXPECT_EQ(clips[1]->name(), "01_a");
    EXPECT_EQ(clips[1]->channels(), 2);
    EXPECT_EQ(clips[1]->samples(), 100);
    EXPECT_EQ(clips[2]->name(), "02_b");
    EXPECT_EQ(logged.lines().size(), 1u);
    EXPECT_EQ(logged.count("00_broken.wav"), 1);

    // The stand-in plays nothing, with or without a mixer.
    Runtime rt;
    installStages(rt, {.sound = true});
    AudioSource& speaker = rt.scene().create("speaker").addComponent<AudioSource>();
    speaker.clip = clips[0];
    speaker.play();
    rt.step(0.1f);
    EXPECT_FALSE(speaker.isPlaying());
}

// WAV files whose chunks claim more than the file holds, as a file cut short or a crafted one
// does: each loads as what it holds, with or without the mixer, and none makes the loader ask for
// the gigabytes claimed (under the sanitizers such a request fails the test run). A file that
// begins straight with "WAVE", without its RIFF header, is refused with a line naming it.
class OverlongWav : public AudioFolder, public ::testing::WithParamInterface<bool> {};

TEST_P(OverlongWav, LoadsWhatTheFileHolds) {
    Runtime rt;
    installStages(rt, {.sound = GetParam()});
    const auto patched = [&](const std::string& name, size_t at, uint32_t claim, bool dropRiff) {
        writeWav(sound(name), 22050, 100);
        std::fstream f(sound(name), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(at));
        f.write(reinterpret_cast<const char*>(&claim), 4);
        f.close();
        if (dropRiff) {  // a file that begins straight with "WAVE", which SDL takes as well
            std::ifstream in(sound(name), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(sound(name), std::ios::binary | std::ios::trunc) << bytes.substr(8);
        }
        return sound(name);
    };
    const uint32_t huge = 0xFFFFFFF0u;
    const std::vector<std::string> paths{patched("riff.wav", 4, huge, false), patched("data.wav", 40, huge, false)};
    const std::string bare = patched("bare.wav", 40, huge, true);
    {
        LogCapture logged;
        Log::setQuiet(true);
        EXPECT_FALSE(AudioClip::load(bare));
        Log::setQuiet(false);
        EXPECT_EQ(logged.count("cannot load the audio clip " + bare), 1);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LogCapture logged;
        Log::setQuiet(true);
        const auto clip = AudioClip::load(path);
        Log::setQuiet(false);
        ASSERT_TRUE(clip) << (logged.lines().empty() ? "" : logged.lines()[0]);
        EXPECT_GT(clip->samples(), 0);
        EXPECT_LE(clip->length(), 100.0f / 22050.0f + 1e-4f);
    }
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's shadow memory needs the address space unbounded
    if (GetParam()) return;  // the child of a death test takes no mixer thread along
    // With 1 GiB of address space to spare, asking for what the files claim would fail the loads.
    const auto loadEachWithLittleRoom = [&paths] {
        Log::setQuiet(true);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        for (const std::string& path : paths)
            if (!AudioClip::load(path)) std::_Exit(1);
        std::_Exit(0);
    };
    EXPECT_EXIT(loadEachWithLittleRoom(), ::testing::ExitedWithCode(0), "");
#endif
}

INSTANTIATE_TEST_SUITE_P(MixerOrSilent, OverlongWav, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mixer" : "Silent"; });

TEST(AudioMixer, NoDeviceLogsOneWarningAndPlaysSilently) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture logged;
    Log::setQuiet(true);
    {
        Runtime rt;
        installStages(rt, {.sound = true});
        rt.step(0.1f);
    }
    Log::setQuiet(false);
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(logged.lines().size(), 1u);
    EXPECT_EQ(logged.count("WARNING: no audio device"), 1);
}

}  // namespace
