#include "tools/synth/Music.h"

#include <array>
#include <cmath>

#include "tools/synth/Synth.h"

namespace synth {
namespace {

constexpr double kBeat = 60.0 / 80.0;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 12;
// The last bar breathes out: the pad and the bass have faded by the loop's end and the arpeggio
// rests on its last beat, so the music also starts cleanly from silence. Only soft echoes and
// plucked tails ring across the loop point.
constexpr int kLastBar = kBars - 1;

struct Chord {
    int bass;
    std::array<int, 4> pad;  // also the arpeggio's notes, an octave up
};

// Cmaj7 Am7 Fmaj7 G6 Em7 Fmaj7 | Gsus4, two bars each but the last pair, which leads home.
constexpr std::array<Chord, kBars> kChords{{
    {36, {60, 64, 67, 71}}, {36, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {45, {57, 60, 64, 67}},
    {41, {53, 57, 60, 64}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}}, {43, {55, 59, 62, 64}},
    {40, {52, 55, 59, 62}}, {40, {52, 55, 59, 62}}, {41, {53, 57, 60, 64}}, {43, {55, 60, 62, 67}},
}};

// Stereo frames in a ring: anything written past the end continues at the start.
class LoopBuffer {
public:
    explicit LoopBuffer(size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}
    size_t frames() const { return left_.size(); }
    void add(size_t frame, double value, double pan) {
        const size_t at = frame % frames();
        left_[at] += float(value * (1.0 - pan) * 0.5);
        right_[at] += float(value * (1.0 + pan) * 0.5);
    }
    // Echoes of the whole buffer, `delay` seconds apart, alternating sides, each `feedback` softer.
    LoopBuffer echoed(double delay, double feedback, int taps) const {
        LoopBuffer out = *this;
        const size_t step = size_t(samplesFor(delay));
        double gain = 1.0;
        for (int k = 1; k <= taps; ++k) {
            gain *= feedback;
            const std::vector<float>& from = (k % 2) ? left_ : right_;
            std::vector<float>& to = (k % 2) ? out.right_ : out.left_;
            for (size_t i = 0; i < frames(); ++i) to[(i + step * size_t(k)) % frames()] += float(gain * from[i]);
        }
        return out;
    }
    void mixInto(std::vector<float>& interleaved, double gain) const {
        for (size_t i = 0; i < frames(); ++i) {
            interleaved[2 * i] += float(gain * left_[i]);
            interleaved[2 * i + 1] += float(gain * right_[i]);
        }
    }

private:
    std::vector<float> left_;
    std::vector<float> right_;
};

// Writes one note: `shape(t)` is its envelope over `seconds`, the tone a wavetable at `frequency`.
template <class tShape>
void note(LoopBuffer& buffer, double onset, double seconds, double frequency, const Wavetable& tone, double gain,
          double pan, tShape shape) {
    const size_t first = size_t(samplesFor(onset));
    const size_t count = size_t(samplesFor(seconds));
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        buffer.add(first + i, gain * shape(t) * tone.at(frequency * t), pan);
    }
}

// A warm, slow pad: two voices a few cents apart, one on each side.
void pads(LoopBuffer& buffer) {
    const Wavetable warm({1.0, 0.45, 0.2, 0.1, 0.05, 0.025});
    const double attack = 1.4, release = 2.2;
    for (int bar = 0; bar < kBars;) {
        int length = 1;
        while (bar + length < kBars && kChords[size_t(bar + length)].pad == kChords[size_t(bar)].pad) ++length;
        const double hold = bar + length > kLastBar ? length * kBar - release - 0.1 : length * kBar;
        auto shape = [=](double t) { return smoothRise(t, attack) * (1.0 - smoothRise(t - hold, release)); };
        for (int midi : kChords[size_t(bar)].pad)
            for (double cents : {-4.0, 4.0})
                note(buffer, bar * kBar, hold + release, noteFrequency(midi + cents / 100.0), warm, 0.06,
                     cents < 0 ? -0.6 : 0.6, shape);
        bar += length;
    }
}

// A soft round bass note at the start of every bar.
void bass(LoopBuffer& buffer) {
    const Wavetable round({1.0, 0.25, 0.06});
    for (int bar = 0; bar < kBars; ++bar) {
        const double end = bar == kLastBar ? kBar - 0.1 : kBar + 0.2;
        auto shape = [end](double t) { return pluck(t, 0.03, 1.6) * (1.0 - smoothRise(t - end + 0.4, 0.4)); };
        note(buffer, bar * kBar, end, noteFrequency(kChords[size_t(bar)].bass), round, 0.3, 0.0, shape);
    }
}

// Plucked eighth notes up and down the chord, an octave above the pad.
LoopBuffer arpeggio(size_t frames) {
    LoopBuffer buffer(frames);
    const Wavetable pluckTone({1.0, 0.3, 0.12, 0.04});
    constexpr std::array<int, 8> kPattern{0, 1, 2, 3, 4, 3, 2, 1};
    auto shape = [](double t) { return pluck(t, 0.005, 0.38) * (1.0 - smoothRise(t - 1.3, 0.3)); };
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& pad = kChords[size_t(bar)].pad;
        for (int step = 0; step < (bar == kLastBar ? 6 : 8); ++step) {
            const int degree = kPattern[size_t(step)];
            const int midi = (degree < 4 ? pad[size_t(degree)] : pad[0] + 12) + 12;
            const double accent = step == 0 ? 1.0 : (step % 2 ? 0.62 : 0.78);
            note(buffer, bar * kBar + step * kBeat / 2, 1.6, noteFrequency(midi), pluckTone, 0.12 * accent,
                 step % 2 ? 0.3 : -0.3, shape);
        }
    }
    return buffer;
}

}  // namespace

Clip renderMusic() {
    const size_t frames = size_t(samplesFor(kBars * kBar));
    LoopBuffer bed(frames);
    pads(bed);
    bass(bed);
    std::vector<float> mix(frames * 2, 0.0f);
    bed.mixInto(mix, 1.0);
    arpeggio(frames).echoed(0.75 * kBeat, 0.35, 5).mixInto(mix, 1.0);
    normalizeLoudness(mix, 2, kMusicLoudness);
    return {"00_calm_orbit.wav", 2, std::move(mix)};
}

}  // namespace synth
