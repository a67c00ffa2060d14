// The generated music and effects, read back from the build's assets as the game loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "src/core/clGameDefs.h"
#include "tools/synth/SoundLevels.h"
#include "tools/synth/WavFile.h"

namespace {

constexpr int kMinusOneDbfs = 29204;  // 32767 x 10^(-1/20)

synth::WavData load(const std::string& path) {
    synth::WavData wav;
    EXPECT_TRUE(synth::readWav(path, wav)) << path;
    return wav;
}

double seconds(const synth::WavData& wav) { return double(wav.frames()) / wav.sampleRate; }

int peak(const synth::WavData& wav) {
    int p = 0;
    for (int16_t s : wav.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

// Largest absolute sample among the first or last `frames` frames of every channel.
int edge(const synth::WavData& wav, size_t frames, bool atEnd) {
    int p = 0;
    const size_t n = std::min(frames, wav.frames());
    for (size_t f = 0; f < n; ++f) {
        const size_t frame = atEnd ? wav.frames() - 1 - f : f;
        for (int c = 0; c < wav.channels; ++c)
            p = std::max(p, std::abs(int(wav.samples[frame * size_t(wav.channels) + size_t(c)])));
    }
    return p;
}

// The pitch of a plain tone between two times, from its zero crossings (first channel).
double pitch(const synth::WavData& wav, double from, double to) {
    const size_t a = size_t(from * wav.sampleRate), b = size_t(to * wav.sampleRate);
    int crossings = 0;
    for (size_t f = a; f + 1 < b; ++f)
        crossings += (wav.samples[f * size_t(wav.channels)] < 0) != (wav.samples[(f + 1) * size_t(wav.channels)] < 0);
    return crossings / 2.0 / (to - from);
}

enum class Contour { HighTick, Rising, Falling };

struct Effect {
    const char* name;
    double minSeconds, maxSeconds;
    Contour contour;
    double early[2], late[2];  // where the pitch is compared, in seconds
};

// In file-name order, which is the order of the game's sound indices.
const Effect kEffects[] = {
    {"00_click_tap", 0.03, 0.15, Contour::HighTick, {0.005, 0.02}, {0.02, 0.04}},
    {"01_death", 0.4, 1.2, Contour::Falling, {0.08, 0.15}, {0.3, 0.42}},
    {"02_goal", 0.6, 1.5, Contour::Rising, {0.0, 0.07}, {0.3, 0.6}},
    {"03_start", 0.4, 1.0, Contour::Rising, {0.01, 0.12}, {0.3, 0.5}},
    {"04_move", 0.08, 0.25, Contour::Rising, {0.0, 0.03}, {0.09, 0.13}},
    {"05_points", 0.03, 0.15, Contour::HighTick, {0.005, 0.02}, {0.02, 0.04}},
    {"06_out_of_time", 0.6, 1.5, Contour::Falling, {0.02, 0.2}, {0.55, 0.9}},
};

TEST(SoundClips, EffectsSitInIndexOrderAndFitTheirEvents) {
    const std::vector<std::string> files = engine::Resources::listFolder("Sounds");
    ASSERT_EQ(files.size(), std::size(kEffects));
    for (size_t i = 0; i < files.size(); ++i) {
        const Effect& e = kEffects[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(engine::Resources::assetName(files[i]), e.name);
        const synth::WavData wav = load(files[i]);
        ASSERT_GT(wav.frames(), 0u);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_GE(seconds(wav), e.minSeconds);
        EXPECT_LE(seconds(wav), e.maxSeconds);
        // Smooth onset and release: no step at either end.
        EXPECT_LE(edge(wav, 1, false), 30);
        EXPECT_LE(edge(wav, 4, false), 1600);
        EXPECT_LE(edge(wav, 1, true), 30);
        EXPECT_LE(edge(wav, 4, true), 300);
        const double early = pitch(wav, e.early[0], e.early[1]), late = pitch(wav, e.late[0], e.late[1]);
        switch (e.contour) {
        case Contour::HighTick:
            EXPECT_GT(early, 1000.0);
            EXPECT_NEAR(late, early, early * 0.1);
            break;
        case Contour::Rising: EXPECT_GT(late, early * 1.2); break;
        case Contour::Falling: EXPECT_LT(late, early * 0.8); break;
        }
    }
}

double dbfs(double amplitude) { return synth::toDbfs(amplitude); }

// The clips as the mixer sums them: mono effects reach each side of the stereo music at their own level.
class SoundLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const std::string& file : engine::Resources::listFolder("Sounds")) {
            const synth::WavData wav = load(file);
            effects.push_back(synth::signalOf(wav.samples, wav.channels, 0, wav.sampleRate));
        }
        const std::vector<std::string> musics = engine::Resources::listFolder("Musics");
        ASSERT_FALSE(musics.empty());
        const synth::WavData wav = load(musics[0]);
        for (int c = 0; c < wav.channels; ++c)
            music.push_back(synth::signalOf(wav.samples, wav.channels, c, wav.sampleRate));
        ASSERT_EQ(effects.size(), std::size(kEffects));
    }
    static void TearDownTestSuite() {
        effects.clear();
        music.clear();
    }
    static inline std::vector<synth::Signal> effects;
    static inline std::vector<synth::Signal> music;
};

TEST_F(SoundLevels, EveryOverlapOfTheGameStaysUnderMinusOneDbfs) {
    for (size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(kEffects[i].name);
        const synth::Peaks own = synth::peaksOf(effects[i]);
        for (size_t j = i; j < effects.size(); ++j)
            EXPECT_LT(dbfs(synth::worstOverlap(own, synth::peaksOf(effects[j]))), -1.0) << "with " << kEffects[j].name;
        for (const synth::Signal& side : music)
            EXPECT_LT(dbfs(synth::worstOverlap(own, synth::peaksOf(side))), -1.0) << "with the music";
    }
    // A dead piece is back after half a second: deaths in a row start at least that far apart.
    EXPECT_LT(dbfs(synth::worstRepeat(effects[clGameDefs::cSOUND_DEATH], 3, 0.5, 0.001)), -1.0);
}

TEST_F(SoundLevels, EffectsAreInBalanceAndTheMusicSitsUnderThem) {
    std::vector<double> loudness;
    for (const synth::Signal& e : effects) loudness.push_back(dbfs(synth::loudnessOf(e)));
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*loudest - *quietest, 4.0) << kEffects[loudest - loudness.begin()].name << " against "
                                         << kEffects[quietest - loudness.begin()].name;
    EXPECT_GT(*quietest, -26.0) << "loud enough to be heard";
    double mean = 0.0;
    for (double l : loudness) mean += l / double(loudness.size());
    for (const synth::Signal& side : music) EXPECT_NEAR(dbfs(synth::loudnessOf(side)), mean - 6.0, 1.5);
}

TEST_F(SoundLevels, AHopStandsOutOverTheTailOfTheDeathBeforeIt) {
    // The earliest hop after a death comes when the piece is back, half a second into the death.
    const synth::Signal& death = effects[clGameDefs::cSOUND_DEATH];
    const synth::Signal& hop = effects[clGameDefs::cSOUND_MOVE];
    const double tail = synth::rmsOf(death, death.at(0.5), death.at(0.5 + hop.seconds()));
    EXPECT_GT(dbfs(synth::loudnessOf(hop)) - dbfs(tail), 20.0);
}

TEST(SoundClips, MusicIsACalmSeamlessLoop) {
    const std::vector<std::string> files = engine::Resources::listFolder("Musics");
    ASSERT_EQ(files.size(), 1u);
    const synth::WavData wav = load(files[0]);
    ASSERT_EQ(wav.channels, 2);
    EXPECT_GE(seconds(wav), 30.0);
    EXPECT_LE(peak(wav), kMinusOneDbfs);
    EXPECT_LE(edge(wav, 1, false), 330) << "the first play starts from silence without a click";

    // Played looped, the last frame runs into the first: that step must be no larger than the
    // steps inside the music, on either channel.
    for (int c = 0; c < 2; ++c) {
        auto at = [&](size_t f) { return int(wav.samples[f * 2 + size_t(c)]); };
        std::vector<int> steps;
        for (size_t f = 0; f + 1 < wav.frames(); ++f) steps.push_back(std::abs(at(f + 1) - at(f)));
        std::sort(steps.begin(), steps.end());
        const int typicalLargeStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(at(0) - at(wav.frames() - 1)), typicalLargeStep) << "channel " << c;
        // Calm: the music moves smoothly, with no sample-to-sample jump near full scale.
        EXPECT_LT(steps.back(), 32767 / 4) << "channel " << c;
    }
}

}  // namespace
