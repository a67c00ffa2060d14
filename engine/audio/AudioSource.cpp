/*
 * Runs a source's playback as a clock counted in the clip's own samples, and has the stage play a
 * matching voice. begin sets the state, advance moves the position by real time, and the voice is
 * replaced whenever the position jumps. Nothing is read back from the mixer, so the clock goes on
 * the same when no voice could be started.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioStage.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Runtime.h"

namespace engine {

AudioSource::~AudioSource() = default;

void AudioSource::onAttached() {
    if (auto* stage = runtime().stage<AudioStage>()) stage->add(*this);
}

void AudioSource::onDetached() {
    if (stage_) stage_->remove(*this);
}

void AudioSource::setVolume(float v) {
    // NaN passes through std::clamp unchanged, hence the test before it.
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (stage_) stage_->setVolume(voice_, volume_);
}

void AudioSource::play() { begin(0.0f); }

void AudioSource::playDelayed(float seconds) { begin(std::isnan(seconds) ? 0.0f : std::max(0.0f, seconds)); }

// A new play starts where setTimeSamples asked, or from the start; replaying restarts.
void AudioSource::begin(float delay) {
    stopHearing();
    if (!clip || clip->samples() <= 0) {
        state_ = State::Stopped;
        position_ = 0.0;
        return;
    }
    // The seek may have been made against another clip, so it is limited again: 50000 in a clip of
    // 44100 samples starts at 44099.
    position_ = seekPending_ ? std::min(position_, static_cast<double>(clip->samples() - 1)) : 0.0;
    seekPending_ = false;
    // Remembered so that advance can tell when the public clip member has been changed.
    playing_ = clip;
    paused_ = false;
    delayLeft_ = delay;
    state_ = delay > 0.0f ? State::Delayed : State::Playing;
    if (state_ == State::Playing) startPlaying();
}

void AudioSource::pause() {
    if (state_ == State::Stopped || paused_) return;
    paused_ = true;
    // A delayed source has no voice yet; for it the flag alone holds the countdown, as advance
    // returns early.
    if (stage_ && state_ == State::Playing) stage_->pause(voice_);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (stage_ && state_ == State::Playing) stage_->resume(voice_);
}

void AudioSource::stop() {
    stopHearing();
    state_ = State::Stopped;
    paused_ = false;
    seekPending_ = false;
    position_ = 0.0;
    delayLeft_ = 0.0f;
    playing_.reset();
}

bool AudioSource::isPlaying() const { return state_ != State::Stopped && !paused_; }

int AudioSource::timeSamples() const { return static_cast<int>(position_); }

void AudioSource::setTimeSamples(int samples) {
    const int length = clip ? clip->samples() : 0;
    // Without a clip this gives 0. A delayed source needs no more than this: it starts to be heard
    // from position_ when its delay ends.
    position_ = static_cast<double>(std::clamp(samples, 0, std::max(length - 1, 0)));
    if (state_ == State::Stopped) {
        seekPending_ = true;
    } else if (state_ == State::Playing) {
        startHearing();
    }
}

float AudioSource::time() const {
    const std::shared_ptr<AudioClip>& c = playing_ ? playing_ : clip;
    return c && c->frequency() > 0 ? static_cast<float>(position_ / c->frequency()) : 0.0f;
}

void AudioSource::advance(float seconds) {
    if (state_ == State::Stopped || paused_ || seconds <= 0.0f) return;
    if (clip != playing_ || !playing_) {  // the clip was swapped under a playing source
        stop();
        return;
    }
    if (state_ == State::Delayed) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0.0f) return;
        // The part of the frame beyond the delay counts as playing: with 0.010 s left and a frame
        // of 0.016 s, 0.006 s go to the position below.
        seconds = -delayLeft_;
        delayLeft_ = 0.0f;
        state_ = State::Playing;
        startPlaying();
    }
    const double length = playing_->samples();
    position_ += static_cast<double>(seconds) * playing_->frequency();
    if (position_ < length) return;
    if (!loop) {
        // The clip has run out. The mixer is a buffer behind this clock, so its voice is left to
        // play what it still holds to the end rather than cut off; the clip stays held until the
        // next play.
        state_ = State::Stopped;
        position_ = 0.0;
        return;
    }
    // The remainder also covers a frame longer than the clip: 2300 in a clip of 1000 samples
    // becomes 300.
    position_ = std::fmod(position_, length);
}

void AudioSource::startPlaying() {
    Trace::write("sound", playing_->name());
    startHearing();
}

void AudioSource::startHearing() {
    stopHearing();
    if (!stage_ || !playing_) return;
    // A source paused while playing gets its new voice paused too, so a jump stays unheard until
    // unPause.
    voice_ = stage_->start(*playing_, static_cast<int>(position_), loop, volume_, paused_);
}

void AudioSource::stopHearing() {
    if (stage_) stage_->stop(voice_);
    // Forgotten at once although the mixer may still be fading it; later calls cannot reach the
    // old voice.
    voice_ = 0;
}

}  // namespace engine
