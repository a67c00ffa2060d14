#include "tools/synth/Effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/synth/Synth.h"

namespace synth {
namespace {

std::vector<float> silence(double seconds) { return std::vector<float>(size_t(samplesFor(seconds)), 0.0f); }

double timeAt(size_t i) { return double(i) / kSampleRate; }

// A short bright body over a breath of high noise: a button being pressed.
std::vector<float> clickTap() {
    std::vector<float> out = silence(0.07);
    Noise noise(0xC11C);
    LowPass smooth(6000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double body = std::sin(2 * kPi * 1480 * t) + 0.35 * std::sin(2 * kPi * 3050 * t);
        const float hiss = noise.next();
        const double tick = (hiss - smooth.process(hiss)) * std::exp(-t / 0.004);
        // The body holds for a few milliseconds before it dies away: a fuller click for its peak.
        const double ring = t < 0.008 ? 1.0 : std::exp(-(t - 0.008) / 0.012);
        out[i] = float(smoothRise(t, 0.0015) * (0.8 * body * ring + 0.25 * tick));
    }
    fadeOutTail(out, 0.015);
    return out;
}

// A buzzing tone that wobbles and sinks, over a dull crunch: the piece is destroyed. It holds,
// then fades out by the time the piece comes back half a second later, so that the next hop is
// heard clearly.
std::vector<float> death() {
    std::vector<float> out = silence(0.5);
    const Wavetable buzz({1.0, 0.42, 0.26, 0.17, 0.11, 0.07, 0.045, 0.03});
    Phase phase;
    Noise noise(0xDEAD);
    LowPass dull(700.0), duller(1400.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double wobble = 1.0 + 0.035 * std::sin(2 * kPi * 11 * t);
        const double f = (65.0 + 455.0 * std::exp(-t / 0.13)) * wobble;
        const double sag = 1.0 - 0.3 * std::min(t / 0.16, 1.0);
        const double shape = smoothRise(t, 0.003) * sag * (1.0 - smoothRise(t - 0.16, 0.3));
        const double tone = buzz.at(phase.advance(f)) * shape;
        const double crunch = duller.process(dull.process(noise.next())) * pluck(t, 0.002, 0.05) * 1.5;
        out[i] = float(tone + crunch);
    }
    fadeOutTail(out, 0.02);
    return out;
}

// A bell-like note: a clean partial, its octave and a slightly inharmonic shimmer.
double bell(double t, double f, double tau) {
    if (t < 0.0) return 0.0;
    return pluck(t, 0.002, tau) *
           (std::sin(2 * kPi * f * t) + 0.22 * std::sin(2 * kPi * 2 * f * t) +
            0.08 * std::sin(2 * kPi * 3.01 * f * t) * std::exp(-t / 0.08));
}

// A quick rising major arpeggio of bells, C6 E6 G6 C7: the centre is reached. The passing notes
// are short, so that they lead into the last one rather than pile up under it.
std::vector<float> goal() {
    std::vector<float> out = silence(0.9);
    const double notes[] = {84, 88, 91, 96};
    const double taus[] = {0.06, 0.06, 0.06, 0.25};
    const double gains[] = {0.9, 0.9, 0.9, 1.0};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        double v = 0.0;
        for (int n = 0; n < 4; ++n) v += bell(t - 0.075 * n, noteFrequency(notes[n]), taus[n]) * gains[n];
        out[i] = float(v);
    }
    fadeOutTail(out, 0.2);
    return out;
}

// Three soft square chimes rising by fifths and octave, E5 B5 E6: ready, set, go.
std::vector<float> start() {
    std::vector<float> out = silence(0.8);
    const Wavetable square({1.0, 0.0, 1.0 / 9, 0.0, 1.0 / 25, 0.0, 1.0 / 49});
    const double notes[] = {76, 83, 88};
    const double onsets[] = {0.0, 0.13, 0.26};
    const double taus[] = {0.06, 0.06, 0.22};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        double v = 0.0;
        for (int n = 0; n < 3; ++n) {
            const double local = t - onsets[n];
            if (local >= 0.0) v += square.at(noteFrequency(notes[n]) * local) * pluck(local, 0.004, taus[n]);
        }
        out[i] = float(v);
    }
    fadeOutTail(out, 0.2);
    return out;
}

// A round sine that bends up an octave: the piece hops to the next track.
std::vector<float> move() {
    std::vector<float> out = silence(0.16);
    Phase phase;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double f = 300.0 * std::pow(2.0, std::min(t / 0.09, 1.0));
        const double p = phase.advance(f);
        out[i] = float(pluck(t, 0.006, 0.05) * (std::sin(2 * kPi * p) + 0.15 * std::sin(4 * kPi * p)));
    }
    fadeOutTail(out, 0.04);
    return out;
}

// A tiny high tick, repeated while a score counts up.
std::vector<float> points() {
    std::vector<float> out = silence(0.06);
    const double f = noteFrequency(100);  // E7
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double ring = t < 0.004 ? 1.0 : std::exp(-(t - 0.004) / 0.012);
        const double tone = std::sin(2 * kPi * f * t) + 0.2 * std::sin(2 * kPi * 2 * f * t);
        out[i] = float(smoothRise(t, 0.0012) * ring * tone);
    }
    fadeOutTail(out, 0.012);
    return out;
}

// Three falling reedy tones, A4 F4 D4, the last one left to die away: the time is up.
std::vector<float> outOfTime() {
    std::vector<float> out = silence(1.15);
    const Wavetable reed({1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14, 0.0, 0.11});
    const double notes[] = {69, 65, 62};
    const double onsets[] = {0.0, 0.24, 0.48};
    Phase phases[3];
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeAt(i);
        const double vibrato = 1.0 + 0.012 * std::sin(2 * kPi * 6 * t);
        double v = 0.0;
        for (int n = 0; n < 3; ++n) {
            const double local = t - onsets[n];
            if (local < 0.0) continue;
            const double shape = n < 2 ? smoothRise(local, 0.006) * (1.0 - smoothRise(local - 0.19, 0.04))
                                       : pluck(local, 0.006, 0.28);
            v += reed.at(phases[n].advance(noteFrequency(notes[n]) * vibrato)) * shape;
        }
        out[i] = float(v);
    }
    fadeOutTail(out, 0.2);
    return out;
}

}  // namespace

// A source may be stopped by its own clock a mixer buffer or so before the device has played
// its last samples; a short silence at the end makes that early stop inaudible.
std::vector<float> withTrailingSilence(std::vector<float> samples) {
    samples.resize(samples.size() + size_t(samplesFor(0.06)), 0.0f);
    return samples;
}

std::vector<Clip> renderEffects() {
    std::vector<Clip> clips{
        {"00_click_tap.wav", 1, clickTap()}, {"01_death.wav", 1, death()},   {"02_goal.wav", 1, goal()},
        {"03_start.wav", 1, start()},        {"04_move.wav", 1, move()},     {"05_points.wav", 1, points()},
        {"06_out_of_time.wav", 1, outOfTime()},
    };
    for (Clip& clip : clips) {
        normalizeLoudness(clip.samples, 1, kEffectLoudness);
        clip.samples = withTrailingSilence(std::move(clip.samples));
    }
    return clips;
}

}  // namespace synth
