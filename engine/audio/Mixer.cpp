/*
 * Mixes voices into the device's buffer, with control and sound on different threads. Calls from
 * the game set targets on a voice under the mutex; mix, under the same mutex, moves the voice
 * towards them frame by frame, adds it to a float sum and limits the result. A voice that is over
 * is merely marked, and stays in the list until releaseEnded takes it out. Pointers from find hold
 * just as long as the lock does, since the list may move its voices.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr float kFullScale = 32768.0f;

float toVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// One step of a ramp from `value` towards `target`.
float towards(float value, float target, float step) {
    // Limiting to the target makes the ramp land on it exactly, which the comparisons of fade with
    // 0 depend on.
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

// At 44100 Hz the ramp is 352.8 frames long, so a full fade takes 353 steps of about 0.0028. The
// limiter's cut falls to 1/e of itself in 2205 frames.
Mixer::Mixer(int sampleRate, int channels)
    : channels_(channels),
      rampStep_(float(1.0 / (kRampSeconds * sampleRate))),
      releaseStep_(float(1.0 - std::exp(-1.0 / (kLimiterReleaseSeconds * sampleRate)))) {}

Mixer::VoiceId Mixer::start(std::shared_ptr<const Pcm> pcm, size_t fromFrame, bool loop, float volume, bool paused) {
    // Refusing a start at or past the end lets mixVoice read its first frame without a check.
    if (!pcm || pcm->channels != channels_ || fromFrame >= pcm->frames()) return 0;
    Voice v;
    v.pcm = std::move(pcm);
    v.frame = fromFrame;
    v.loop = loop;
    // The level starts at its target, so a new voice does not ramp its volume, just its fade where
    // it has one.
    v.volume = v.level = toVolume(volume);
    return add(std::move(v), fromFrame == 0, paused);
}

Mixer::VoiceId Mixer::start(std::shared_ptr<PcmStream> stream, float volume, bool paused) {
    if (!stream || stream->channels() != channels_) return 0;
    Voice v;
    // Asked before the pointer is moved from.
    const bool fromTheStart = stream->fromTheStart();
    v.stream = std::move(stream);
    v.volume = v.level = toVolume(volume);
    return add(std::move(v), fromTheStart, paused);
}

Mixer::VoiceId Mixer::add(Voice v, bool fromTheStart, bool paused) {
    // A clip starts from silence; anywhere else the waveform would begin with a step.
    v.fade = fromTheStart && !paused ? 1.0f : 0.0f;
    v.fadeTarget = paused ? 0.0f : 1.0f;
    const std::lock_guard lock(mutex_);
    if (++lastId_ == 0) ++lastId_;  // 0 stays "no voice" when the count wraps
    v.id = lastId_;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

Mixer::Voice* Mixer::find(VoiceId voice) {
    // Ended voices are passed over, so an id whose voice has run out is ignored by the callers.
    for (Voice& v : voices_)
        if (v.id == voice && !v.ended) return &v;
    return nullptr;
}

void Mixer::stop(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
        v->stopping = true;
        v->fadeTarget = 0.0f;
        // A voice already at silence, such as a paused one, has nothing to fade and ends here.
        v->ended = v->fade == 0.0f;
    }
}

void Mixer::pause(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->fadeTarget = 0.0f;
}

void Mixer::resume(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    // A stopping voice is left alone, or a late resume would bring back a sound its source has
    // given up.
    if (Voice* v = find(voice); v && !v->stopping) v->fadeTarget = 1.0f;
}

void Mixer::setVolume(VoiceId voice, float volume) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->volume = toVolume(volume);
}

void Mixer::stopAll() {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        v.stopping = true;
        v.fadeTarget = 0.0f;
        // The old flag is kept because a voice that ran out may still have a fade of 1, and would
        // otherwise come back to life.
        v.ended = v.ended || v.fade == 0.0f;
    }
}

void Mixer::mix(int16_t* out, size_t frames) {
    const size_t count = frames * size_t(channels_);
    const std::lock_guard lock(mutex_);
    // The buffer grows but does not shrink, so the device's thread allocates just when a larger
    // block than before arrives.
    sum_.resize(std::max(sum_.size(), count));
    for (size_t i = 0; i < count; ++i) sum_[i] = float(out[i]) / kFullScale;
    for (Voice& v : voices_) mixVoice(v, sum_.data(), frames);
    limit(sum_.data(), out, frames);
}

bool Mixer::stepRamps(Voice& v, float& gain) {
    // Returning before the position moves is what keeps a paused voice on its frame until it is
    // resumed.
    if (v.fade == 0.0f && v.fadeTarget == 0.0f) {
        v.ended = v.stopping;  // faded out: gone, or held where it was paused
        return false;
    }
    v.level = towards(v.level, v.volume, rampStep_);
    v.fade = towards(v.fade, v.fadeTarget, rampStep_);
    // Scaling to the range of the sum is folded into the gain: a sample of 16384 at level 0.5 and
    // full fade adds 0.25.
    gain = v.level * v.fade / kFullScale;
    return true;
}

void Mixer::mixVoice(Voice& v, float* sum, size_t frames) {
    if (v.stream) {
        mixStream(v, sum, frames);
        return;
    }
    const size_t length = v.pcm->frames();
    const size_t ch = size_t(channels_);
    float gain = 0.0f;
    for (size_t f = 0; f < frames && !v.ended; ++f) {
        if (!stepRamps(v, gain)) return;
        const int16_t* in = &v.pcm->samples[v.frame * ch];
        for (size_t c = 0; c < ch; ++c) sum[f * ch + c] += float(in[c]) * gain;
        // The wrap happens within the buffer, so a loop goes on without a gap; without looping,
        // ended stops the loop over the frames.
        if (++v.frame < length) continue;
        v.frame = 0;
        v.ended = !v.loop;
    }
}

// What the stream has read ahead. Should the game fall behind with reading, the voice is silent
// until it catches up.
void Mixer::mixStream(Voice& v, float* sum, size_t frames) {
    PcmStream& stream = *v.stream;
    const size_t ready = stream.ready();
    const size_t ch = size_t(channels_);
    size_t used = 0;
    float gain = 0.0f;
    for (size_t f = 0; f < frames && used < ready; ++f) {
        // Leaves the loop rather than the method, so that the frames already mixed are still
        // consumed below.
        if (!stepRamps(v, gain)) break;
        const int16_t* in = stream.frame(used++);
        for (size_t c = 0; c < ch; ++c) sum[f * ch + c] += float(in[c]) * gain;
    }
    // Comes after the samples have been read, since consumed room is open to being refilled by the
    // game's thread.
    stream.consume(used);
    if (stream.exhausted()) v.ended = true;
}

// The gain drops at once to what keeps a frame under the ceiling and recovers smoothly, so a rare
// peak above it is rounded off rather than clipped.
void Mixer::limit(float* sum, int16_t* out, size_t frames) {
    const size_t ch = size_t(channels_);
    for (size_t f = 0; f < frames; ++f) {
        float peak = 0.0f;
        for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(sum[f * ch + c]));
        // A peak of 1.2 needs a cut of 0.195; the gain of 0.805 brings it back to 0.966. All
        // channels of a frame share the gain, which keeps their balance.
        const float needed = peak > kCeiling ? 1.0f - kCeiling / peak : 0.0f;
        // Kept as the distance from 1, which decays all the way to nothing.
        limiterCut_ = std::max(needed, limiterCut_ * (1.0f - releaseStep_));
        // The decay alone would dwindle through ever smaller values; this ends it, and the gain is
        // exactly 1 again.
        if (limiterCut_ < 1e-7f) limiterCut_ = 0.0f;
        const float gain = 1.0f - limiterCut_;
        for (size_t c = 0; c < ch; ++c) {
            const float s = std::nearbyint(sum[f * ch + c] * gain * kFullScale);
            // The 16-bit range is uneven: -32768 fits but 32768 does not, hence the top of 32767.
            out[f * ch + c] = int16_t(std::clamp(s, -kFullScale, kFullScale - 1.0f));
        }
    }
}

void Mixer::releaseEnded() {
    // Declared outside the locked block, so the sounds are freed, and stream files closed, after
    // the mutex is released and without holding up the device's thread.
    std::vector<Voice> ended;
    {
        const std::lock_guard lock(mutex_);
        auto firstEnded =
            std::stable_partition(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; });
        std::move(firstEnded, voices_.end(), std::back_inserter(ended));
        voices_.erase(firstEnded, voices_.end());
    }
}

size_t Mixer::sounding() const {
    const std::lock_guard lock(mutex_);
    return size_t(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        // A voice just rising from 0 counts through its target. AudioDevice::release polls this
        // count while the last fades play.
        return !v.ended && (v.fade > 0.0f || v.fadeTarget > 0.0f);
    }));
}

}  // namespace engine
