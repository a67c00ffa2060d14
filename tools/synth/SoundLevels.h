#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Levels of the game's sounds as heard: peaks, loudness and how loud overlaps can get. Shared by
// the synthesizer's report and the tests, so that the figures printed are the ones checked.
namespace synth {

inline double toDbfs(double amplitude) { return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0; }

// One channel of a sound, full scale 1.
struct Signal {
    int sampleRate = 44100;
    std::vector<double> samples;

    double seconds() const { return double(samples.size()) / sampleRate; }
    size_t at(double seconds) const { return std::min(samples.size(), size_t(std::max(0.0, seconds) * sampleRate)); }
};

// Channel `channel` of interleaved 16-bit samples.
inline Signal signalOf(const std::vector<int16_t>& interleaved, int channels, int channel, int sampleRate) {
    Signal s;
    s.sampleRate = sampleRate;
    for (size_t i = size_t(channel); i < interleaved.size(); i += size_t(channels))
        s.samples.push_back(interleaved[i] / 32767.0);
    return s;
}

struct Peaks {
    double positive = 0.0;  // the highest sample
    double negative = 0.0;  // the depth of the lowest sample, as a positive number
    double largest() const { return std::max(positive, negative); }
};

inline Peaks peaksOf(const Signal& s, size_t from = 0, size_t to = SIZE_MAX) {
    Peaks p;
    for (size_t i = from; i < std::min(to, s.samples.size()); ++i) {
        p.positive = std::max(p.positive, s.samples[i]);
        p.negative = std::max(p.negative, -s.samples[i]);
    }
    return p;
}

// Two sounds started at any offset can meet at any pair of their samples, so the loudest their sum
// can get is the sum of their peaks on the same side.
inline double worstOverlap(const Peaks& a, const Peaks& b) {
    return std::max(a.positive + b.positive, a.negative + b.negative);
}

inline double rmsOf(const Signal& s, size_t from, size_t to) {
    to = std::min(to, s.samples.size());
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += s.samples[i] * s.samples[i];
    return std::sqrt(sum / double(to - from));
}

// The audible part of a sound: from the first to the last 10 ms stretch whose loudness is within
// 30 dB of its loudest stretch. Quiet lead-ins and long soft tails do not water its loudness down.
struct Stretch {
    size_t from = 0, to = 0;
};

inline Stretch audiblePartOf(const Signal& s) {
    const size_t window = size_t(s.sampleRate / 100);
    std::vector<double> loudness;
    for (size_t at = 0; at + window <= s.samples.size(); at += window) loudness.push_back(rmsOf(s, at, at + window));
    if (loudness.empty()) return {0, s.samples.size()};
    const double floor = *std::max_element(loudness.begin(), loudness.end()) * std::pow(10.0, -30.0 / 20.0);
    size_t first = 0, last = loudness.size() - 1;
    while (first < last && loudness[first] < floor) ++first;
    while (last > first && loudness[last] < floor) --last;
    return {first * window, (last + 1) * window};
}

inline double loudnessOf(const Signal& s) {
    const Stretch part = audiblePartOf(s);
    return rmsOf(s, part.from, part.to);
}

// The largest change between two neighbouring samples: a stop that steps further than this clicks.
inline double largestStepOf(const Signal& s, size_t from = 0, size_t to = SIZE_MAX) {
    double step = 0.0;
    for (size_t i = from + 1; i < std::min(to, s.samples.size()); ++i)
        step = std::max(step, std::fabs(s.samples[i] - s.samples[i - 1]));
    return step;
}

// The loudest sample of `count` copies of a sound started `spacing` seconds apart, for every
// spacing from `minSpacing` up to where the copies no longer overlap, in steps of `step` seconds.
inline double worstRepeat(const Signal& s, int count, double minSpacing, double step) {
    double worst = peaksOf(s).largest();
    for (double spacing = minSpacing; spacing < s.seconds(); spacing += step) {
        const size_t offset = size_t(spacing * s.sampleRate);
        for (size_t i = offset; i < s.samples.size() + offset * size_t(count - 1); ++i) {
            double sum = 0.0;
            for (int k = 0; k < count; ++k) {
                const size_t shift = offset * size_t(k);
                if (i >= shift && i - shift < s.samples.size()) sum += s.samples[i - shift];
            }
            worst = std::max(worst, std::fabs(sum));
        }
    }
    return worst;
}

}  // namespace synth
