// The mixer on its own: what it writes for the device, buffer by buffer, without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using engine::Mixer;
using engine::Pcm;

constexpr int kRate = 44100;
constexpr size_t kBuffer = 1024;  // the device's buffer, in frames
// Integer division rounds down: 5 ms is 220 frames (from 220.5) and 10 ms is 441.
constexpr size_t k5Ms = kRate * 5 / 1000;
constexpr size_t k10Ms = kRate * 10 / 1000;

// A stereo tone of `seconds` at `amplitude` of full scale, the right side a quarter cycle ahead.
std::shared_ptr<const Pcm> tone(double seconds, double amplitude, double frequency = 440.0) {
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = 2;
    for (int i = 0; i < int(seconds * kRate); ++i)
        for (double shift : {0.0, 0.25}) {
            // With the quarter cycle between them, one side is far from zero whenever the other
            // crosses it. A cut without a ramp therefore shows as a large step on at least one
            // side, whichever frame it falls on.
            const double cycles = frequency * i / kRate + shift;
            pcm->samples.push_back(int16_t(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * cycles))));
        }
    return pcm;
}

// Compares each sample with the one two places back, the previous one of the same side. The jump
// from silence into the very first frame is not counted. `from` is an index into the samples, so
// callers holding a frame number double it.
int largestStep(const std::vector<int16_t>& interleaved, size_t from = 0) {
    int step = 0;
    for (size_t i = from + 2; i < interleaved.size(); ++i)
        step = std::max(step, std::abs(int(interleaved[i]) - int(interleaved[i - 2])));
    return step;
}

int peak(const std::vector<int16_t>& interleaved, size_t from = 0) {
    int p = 0;
    for (size_t i = from; i < interleaved.size(); ++i) p = std::max(p, std::abs(int(interleaved[i])));
    return p;
}

// Frames of output in device-sized buffers, as the device's thread asks for them.
class Output {
public:
    explicit Output(Mixer& mixer) : mixer_(mixer) {}
    // Splits the request into buffers of at most 1024 frames, the last one shorter: 1011 frames
    // make one buffer of 1011, and 88200 make 86 full ones and one of 136. Each starts zeroed
    // because the mixer adds to what is already there.
    void run(size_t frames) {
        while (frames > 0) {
            const size_t n = std::min(frames, kBuffer);
            std::vector<int16_t> buffer(n * 2, 0);
            mixer_.mix(buffer.data(), n);
            heard.insert(heard.end(), buffer.begin(), buffer.end());
            frames -= n;
        }
    }
    size_t frames() const { return heard.size() / 2; }
    // The first frame from which everything is silent.
    size_t silentFrom() const {
        // Steps back from the end while both sides are zero. The result is frames() if the last
        // frame still sounds, and 0 if nothing was heard at all.
        size_t f = frames();
        while (f > 0 && heard[2 * f - 1] == 0 && heard[2 * f - 2] == 0) --f;
        return f;
    }
    std::vector<int16_t> heard;

private:
    Mixer& mixer_;
};

TEST(Mixer, AVoiceAtFullVolumeIsHeardSampleForSampleOverWhatTheBufferHeld) {
    Mixer mixer(kRate, 2);
    const auto clip = tone(0.05, 0.5);
    ASSERT_NE(mixer.start(clip, 0, false, 1.0f), 0u);
    // At half of full scale plus 100 the sum peaks near 16500, far from the limiter, so an exact
    // comparison is possible.
    std::vector<int16_t> buffer(clip->samples.size(), 100);  // music mixed there before us
    mixer.mix(buffer.data(), clip->frames());
    for (size_t i = 0; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], clip->samples[i] + 100) << i;
    EXPECT_EQ(mixer.sounding(), 0u) << "the clip ran out";
}

struct Change {
    const char* what;
    std::function<void(Mixer&, Mixer::VoiceId)> act;
    float levelAfter;  // of the clip, once the change is over
};

const Change kChanges[] = {
    {"a stop", [](Mixer& m, Mixer::VoiceId v) { m.stop(v); }, 0.0f},
    {"a pause", [](Mixer& m, Mixer::VoiceId v) { m.pause(v); }, 0.0f},
    {"a lower volume", [](Mixer& m, Mixer::VoiceId v) { m.setVolume(v, 0.25f); }, 0.25f},
    {"a volume of 0", [](Mixer& m, Mixer::VoiceId v) { m.setVolume(v, 0.0f); }, 0.0f},
};

// A change mid-waveform takes 5 to 10 ms, and no step on the way is larger than the clip's own.
TEST(Mixer, ChangesAreRampsOfAFewMillisecondsWithoutAStep) {
    const auto clip = tone(1.0, 0.8, 1000.0);
    // The tone's own step is the yardstick: at 1000 Hz and 0.8 of full scale it is about 3700,
    // while an abrupt cut at a crest would step by about 26200.
    const int ownStep = largestStep(clip->samples);
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        Mixer mixer(kRate, 2);
        Output out(mixer);
        const Mixer::VoiceId voice = mixer.start(clip, 0, true, 1.0f);
        // Frame 1011 is 22.93 cycles into the tone, where the left side is near -11900 and the
        // right near 23400, so a change without a ramp could not pass unnoticed.
        const size_t at = 1000 + 11;  // mid-buffer, mid-waveform
        out.run(at);
        change.act(mixer, voice);
        out.run(kBuffer * 4);
        EXPECT_LE(largestStep(out.heard), ownStep);
        if (change.levelAfter == 0.0f) {
            // Silence has to begin between frames 1011 + 220 = 1231 and 1011 + 441 = 1452; earlier
            // would be too abrupt, later too slow.
            EXPECT_GE(out.silentFrom(), at + k5Ms);
            EXPECT_LE(out.silentFrom(), at + k10Ms);
        } else {
            // The stretch from frame 1232 on includes the end of the ramp, the one from 1452 on
            // does not. The first has to be louder, and the second has to peak at 0.25 of the
            // clip's 26214, about 6553.
            const size_t settled = at + k10Ms;
            EXPECT_GT(peak(out.heard, 2 * (settled - k5Ms)), peak(out.heard, 2 * settled))
                << "still on its way at 5 ms";
            EXPECT_NEAR(peak(out.heard, 2 * settled), change.levelAfter * peak(clip->samples), 2);
        }
    }
}

TEST(Mixer, AResumedVoiceRisesAgainFromWhereItWasPaused) {
    const auto clip = tone(0.5, 0.8, 1000.0);
    Mixer mixer(kRate, 2);
    Output out(mixer);
    const Mixer::VoiceId voice = mixer.start(clip, 0, false, 1.0f);
    out.run(5000);
    mixer.pause(voice);
    out.run(3000);
    // A paused voice does not count as sounding once its fade is over, though it can still be
    // resumed.
    EXPECT_EQ(mixer.sounding(), 0u) << "held at silence";
    const size_t resumedAt = out.frames();
    mixer.resume(voice);
    out.run(kBuffer * 3);
    EXPECT_LE(largestStep(out.heard), largestStep(clip->samples));
    // Once risen, the clip goes on from a frame within the pause's fade, 5000 to 5000 + 10 ms.
    const size_t risen = resumedAt + k10Ms;
    // Tells whether the output after the rise equals the clip from `frame` on, over 200 frames of
    // both sides. The exact frame where the pause held the voice is not fixed, so the loop below
    // tries each candidate from 5441 to 5882: the pause's range moved on by the 441 frames of the
    // rise.
    auto continuesFrom = [&](size_t frame) {
        for (size_t k = 0; k < 200; ++k)
            for (size_t c = 0; c < 2; ++c)
                if (out.heard[2 * (risen + k) + c] != clip->samples[2 * (frame + k) + c]) return false;
        return true;
    };
    bool found = false;
    for (size_t frame = 5000 + (risen - resumedAt); frame <= 5000 + k10Ms + (risen - resumedAt) && !found; ++frame)
        found = continuesFrom(frame);
    EXPECT_TRUE(found);
}

TEST(Mixer, AVoiceStartedMidClipRisesIn) {
    const auto clip = tone(0.5, 0.8, 1000.0);
    Mixer mixer(kRate, 2);
    Output out(mixer);
    mixer.start(clip, 1011, false, 1.0f);
    out.run(kBuffer);
    // largestStep does not see the jump into the first frame, so that is checked here. Without a
    // rise the left side would start near -11900.
    EXPECT_LE(std::abs(out.heard[0]), 200);
    EXPECT_LE(largestStep(out.heard), largestStep(clip->samples));
}

TEST(Mixer, TheLimiterKeepsASumTooLoudUnderFullScaleAndLetsGoAfterwards) {
    Mixer mixer(kRate, 2);
    Output out(mixer);
    const auto loud = tone(0.2, 0.9);
    // Four tones at 0.9 and one at 0.3, all in phase, add up to 3.9 times full scale for the first
    // 0.2 s.
    for (int i = 0; i < 4; ++i) mixer.start(loud, 0, false, 1.0f);
    const auto quiet = tone(2.0, 0.3);
    mixer.start(quiet, 0, false, 1.0f);
    out.run(quiet->frames());
    EXPECT_LE(peak(out.heard), int(Mixer::kCeiling * 32768) + 1);
    // Well after the burst the quiet voice is heard untouched again.
    const size_t after = size_t(kRate * 1.0);
    // The quiet voice started with the output, so the same index fits both. The loud ones end at
    // 0.2 s, which leaves the limiter 0.8 s to return to unity gain before samples must match
    // exactly.
    for (size_t i = 2 * after; i < out.heard.size(); ++i) ASSERT_EQ(out.heard[i], quiet->samples[i]) << i;
}

TEST(Mixer, VoicesEndLoopOrWaitAsAskedAndBadOnesAreRefused) {
    Mixer mixer(kRate, 2);
    Output out(mixer);
    const auto clip = tone(0.01, 0.3);
    const Mixer::VoiceId looping = mixer.start(clip, 0, true, 1.0f);
    mixer.start(clip, 0, false, 1.0f);
    // The last argument starts the voice paused, at frame 100 of 441.
    const Mixer::VoiceId held = mixer.start(clip, 100, false, 1.0f, true);
    out.run(clip->frames() * 3);
    EXPECT_EQ(mixer.sounding(), 1u) << "the loop goes on; the voice started paused waits unheard";
    // Three clip lengths end exactly on a loop boundary, so the last 882 samples are one whole
    // pass of the loop alone, with no ramp at the seam.
    EXPECT_EQ(std::vector<int16_t>(out.heard.end() - long(clip->samples.size()), out.heard.end()), clip->samples);
    mixer.stop(held);
    mixer.stop(looping);
    // Stops fade out, so output has to run before the voices are over; 1024 frames are more than
    // the 441 a fade may take.
    out.run(kBuffer);
    mixer.releaseEnded();
    EXPECT_EQ(mixer.sounding(), 0u);

    auto mono = std::make_shared<Pcm>();
    mono->channels = 1;
    mono->samples.assign(100, 1000);
    EXPECT_EQ(mixer.start(mono, 0, false, 1.0f), 0u) << "another format than the device's";
    // A start frame equal to the clip's length is one past its last frame. As with the other
    // refusals, the returned id is 0, which no started voice gets.
    EXPECT_EQ(mixer.start(clip, clip->frames(), false, 1.0f), 0u) << "nothing left to play";
    EXPECT_EQ(mixer.start(nullptr, 0, false, 1.0f), 0u);
}

}  // namespace
