/*
 * Reads the WAV clips of two folders into Measured records, then prints one table of their levels
 * and one of the loudest sums that overlaps can reach. Both folders are measured before any table
 * is printed, so an unreadable clip leaves no half-written report. Pairs and music mixes are
 * judged from peaks alone, while repeated deaths are summed sample by sample.
 */
#include "tools/synth/Report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/synth/SoundLevels.h"
#include "tools/synth/WavFile.h"

namespace synth {
namespace {

// A dead piece comes back half a second later, so deaths follow each other no faster than that.
constexpr double kDeathSpacing = 0.5;
// A position in the sorted list from clipsIn: the death clip must stay second by file name in the
// Sounds folder.
constexpr size_t kDeathIndex = 1;

struct Measured {
    std::string name;
    double seconds = 0.0;
    std::vector<Signal> channels;
    Peaks peaks;          // over every channel
    double loudness = 0.0;  // RMS of the audible part, the channels' mean power
};

std::vector<std::filesystem::path> clipsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    // Directory order is unspecified; kDeathIndex and music[0] rely on this sort.
    std::sort(files.begin(), files.end());
    return files;
}

// Expects a fresh `m`: channels are appended and peaks only ever grow.
bool measure(const std::filesystem::path& path, Measured& m) {
    WavData wav;
    if (!readWav(path.string(), wav)) {
        std::fprintf(stderr, "gyro-synth: cannot read %s\n", path.string().c_str());
        return false;
    }
    m.name = path.stem().string();
    m.seconds = double(wav.frames()) / wav.sampleRate;
    double power = 0.0;
    for (int c = 0; c < wav.channels; ++c) {
        m.channels.push_back(signalOf(wav.samples, wav.channels, c, wav.sampleRate));
        const Peaks p = peaksOf(m.channels.back());
        m.peaks.positive = std::max(m.peaks.positive, p.positive);
        m.peaks.negative = std::max(m.peaks.negative, p.negative);
        const double rms = loudnessOf(m.channels.back());
        // Averages power, not RMS: channels at 0.3 and 0.4 give sqrt((0.09 + 0.16) / 2), about
        // 0.354.
        power += rms * rms / wav.channels;
    }
    m.loudness = std::sqrt(power);
    return true;
}

bool measureFolder(const std::filesystem::path& folder, std::vector<Measured>& out) {
    for (const auto& path : clipsIn(folder)) {
        Measured m;
        if (!measure(path, m)) return false;
        out.push_back(std::move(m));
    }
    return true;
}

// Mono effects reach both sides of the mix at their own level.
double worstWithMusic(const Measured& music, const Peaks& effects) {
    double worst = 0.0;
    for (const Signal& side : music.channels) worst = std::max(worst, worstOverlap(peaksOf(side), effects));
    return worst;
}

// Keeps the two sides apart, so that a pair can be passed to worstOverlap as if it were one sound.
Peaks sum(const Peaks& a, const Peaks& b) { return {a.positive + b.positive, a.negative + b.negative}; }

void printOverlaps(const std::vector<Measured>& music, const std::vector<Measured>& sounds) {
    double pair = 0.0;
    std::string pairNames;
    Peaks worstPair;
    // Starting `j` at `i` also pairs each effect with a second copy of itself.
    for (size_t i = 0; i < sounds.size(); ++i)
        for (size_t j = i; j < sounds.size(); ++j) {
            const double peak = worstOverlap(sounds[i].peaks, sounds[j].peaks);
            if (peak <= pair) continue;
            pair = peak;
            pairNames = sounds[i].name + " + " + sounds[j].name;
            worstPair = sum(sounds[i].peaks, sounds[j].peaks);
        }
    std::printf("\n| overlap, at its worst offset | peak dBFS |\n| --- | ---: |\n");
    std::printf("| any two effects (%s) | %.1f |\n", pairNames.c_str(), toDbfs(pair));
    // A clip of 0.56 s is tried at spacings from 0.5 s up to its length, 1 ms apart; one of 0.5 s
    // or less just gives its own peak.
    if (sounds.size() > kDeathIndex)
        std::printf("| three deaths, %.1f s or more apart | %.1f |\n", kDeathSpacing,
                    toDbfs(worstRepeat(sounds[kDeathIndex].channels[0], 3, kDeathSpacing, 0.001)));
    if (music.empty()) return;
    // Zero peaks stand for the music alone, so an effect is named only if it raises that level.
    Peaks loudestEffect;
    std::string loudestName;
    for (const Measured& s : sounds)
        if (worstWithMusic(music[0], s.peaks) > worstWithMusic(music[0], loudestEffect))
            loudestEffect = s.peaks, loudestName = s.name;
    std::printf("| the music + any effect (%s) | %.1f |\n", loudestName.c_str(),
                toDbfs(worstWithMusic(music[0], loudestEffect)));
    std::printf("| the music + any two effects (%s) | %.1f |\n", pairNames.c_str(),
                toDbfs(worstWithMusic(music[0], worstPair)));
}

}  // namespace

bool printReport(const std::string& assetsFolder) {
    std::vector<Measured> music, sounds;
    if (!measureFolder(std::filesystem::path(assetsFolder) / "Musics", music) ||
        !measureFolder(std::filesystem::path(assetsFolder) / "Sounds", sounds))
        return false;
    std::printf("| clip | seconds | peak dBFS | loudness dBFS RMS |\n| --- | ---: | ---: | ---: |\n");
    for (const auto* list : {&sounds, &music})
        for (const Measured& m : *list)
            std::printf("| %s | %.2f | %.1f | %.1f |\n", m.name.c_str(), m.seconds, toDbfs(m.peaks.largest()),
                        toDbfs(m.loudness));
    printOverlaps(music, sounds);
    return true;
}

}  // namespace synth
