#pragma once

#include <cstdint>
#include <vector>

// The building blocks of the game's sounds: oscillators, envelopes, noise and levels. Everything
// is deterministic: the same build writes the same files.
namespace synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Every effect is mastered to one loudness (RMS over its audible part, dBFS), low enough that two
// of them meeting at their peaks stay under -1 dBFS; the music sits 6 dB under them.
constexpr double kEffectLoudness = -20.0;
constexpr double kMusicLoudness = kEffectLoudness - 6.0;

// Equal temperament, A4 (note 69) at 440 Hz.
double noteFrequency(double midiNote);
int samplesFor(double seconds);

// One cycle of a waveform built from harmonic amplitudes, read with linear interpolation. Keep
// the highest harmonic below half the sample rate for the pitches it plays.
class Wavetable {
public:
    explicit Wavetable(const std::vector<double>& harmonics);
    float at(double phase) const;  // phase in cycles

private:
    std::vector<float> table_;
};

// A running phase in cycles, for tones that glide.
class Phase {
public:
    double advance(double frequency);  // the phase before this sample
private:
    double cycles_ = 0.0;
};

// White noise from a fixed seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();  // -1..1

private:
    uint32_t state_;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff);
    float process(float x);

private:
    float a_;
    float y_ = 0.0f;
};

// 0 at t = 0 rising smoothly to 1 at t = length (half a cosine).
double smoothRise(double t, double length);
// Smooth onset, then exponential decay with time constant `tau`.
double pluck(double t, double attack, double tau);

// Fades the last `seconds` of the buffer to exactly zero, so that a sound never ends on a step.
void fadeOutTail(std::vector<float>& samples, double seconds);
// Scales the buffer so that its loudness, the RMS of its audible part, sits at `dbfs`.
void normalizeLoudness(std::vector<float>& samples, int channels, double dbfs);

}  // namespace synth
