/*
 * Turns pitches and times into sample values, then shapes finished buffers in place. Phase hands
 * out a position in cycles, which Wavetable::at can turn into a sample. Phase, Noise and LowPass
 * carry state between calls, so each must be stepped once per sample, in order.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/SoundLevels.h"

namespace synth {

double noteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

int samplesFor(double seconds) { return int(std::lround(seconds * kSampleRate)); }

// The extra entry repeats the first, so that at() can interpolate across the end of the cycle
// without wrapping its index.
Wavetable::Wavetable(const std::vector<double>& harmonics) : table_(4096 + 1) {
    const size_t n = table_.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(2.0 * kPi * double(h + 1) * double(i) / double(n));
        table_[i] = float(v);
    }
    table_[n] = table_[0];
}

float Wavetable::at(double phase) const {
    const double wrapped = phase - std::floor(phase);
    const double pos = wrapped * double(table_.size() - 1);
    // For a tiny negative phase, rounding can make `wrapped` exactly 1; the clamp then keeps i + 1
    // inside the table.
    const size_t i = std::min(size_t(pos), table_.size() - 2);
    const float frac = float(pos - double(i));
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
}

double Phase::advance(double frequency) {
    const double now = cycles_;
    cycles_ += frequency / kSampleRate;
    cycles_ -= std::floor(cycles_);
    return now;
}

// These shifts never turn a nonzero state into zero, where the sequence would stick; hence the
// constructor replaces a zero seed.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(double(state_) / 2147483647.5 - 1.0);
}

LowPass::LowPass(double cutoff) : a_(float(1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate))) {}

float LowPass::process(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

double smoothRise(double t, double length) {
    if (t <= 0.0) return 0.0;
    // Also catches a zero length before the division below.
    if (t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / length);
}

double pluck(double t, double attack, double tau) { return smoothRise(t, attack) * std::exp(-t / tau); }

void fadeOutTail(std::vector<float>& samples, double seconds) {
    const size_t n = std::min(samples.size(), size_t(samplesFor(seconds)));
    if (n < 2) {
        if (!samples.empty()) samples.back() = 0.0f;
        return;
    }
    const size_t start = samples.size() - n;
    for (size_t k = 0; k < n; ++k)
        samples[start + k] *= float(0.5 + 0.5 * std::cos(kPi * double(k) / double(n - 1)));
}

void normalizeLoudness(std::vector<float>& samples, int channels, double dbfs) {
    double power = 0.0;
    for (int c = 0; c < channels; ++c) {
        Signal side;
        side.sampleRate = kSampleRate;
        for (size_t i = size_t(c); i < samples.size(); i += size_t(channels)) side.samples.push_back(samples[i]);
        const double rms = loudnessOf(side);
        // Averages power, not level, across channels: a combined RMS of 0.05 with a -20 dBFS
        // target (0.1) gives a gain of 2.
        power += rms * rms / channels;
    }
    if (power <= 0.0) return;
    const float gain = float(std::pow(10.0, dbfs / 20.0) / std::sqrt(power));
    for (float& s : samples) s *= gain;
}

}  // namespace synth
