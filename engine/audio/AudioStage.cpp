/*
 * Drives the sources once a frame and stands between them and the mixer. A frame first collects a
 * device that the helper has finished opening, then advances the sources, and then clears ended
 * voices and refills the streams. Sources are held by bare pointer, so remove and the destructor
 * clear the link on both sides. The voice calls do nothing without a mixer or for voice 0, which
 * spares the sources those checks.
 */
#include "engine/audio/AudioStage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneWalk.h"

namespace engine {

AudioStage::AudioStage(Runtime& runtime, Sound sound) : runtime_(runtime) {
    if (sound == Sound::Now) take(AudioDevice::acquire());
    // The helper touches no scene object: it only opens the device, handed over in a frame.
    if (sound == Sound::InBackground) opening_ = std::async(std::launch::async, &AudioDevice::acquireOnHelperThread);
    forEachComponent<AudioSource>(runtime_.scene(), [this](AudioSource& s) { add(s); });
}

AudioStage::~AudioStage() {
    // Waits for the helper, so that a device it opened is counted off by the release below instead
    // of staying open.
    if (opening_.valid()) take(opening_.get());
    for (AudioSource* s : sources_) {
        stop(s->voice_);
        s->stage_ = nullptr;
        s->voice_ = 0;
    }
    if (!mixer_) return;
    mixer_->releaseEnded();
    streams_.clear();
    mixer_.reset();
    AudioDevice::release();
}

void AudioStage::take(AudioDevice::Opened opened) {
    if (!opened.mixer) {
        log("WARNING: no audio device (" + opened.failure + "); the game plays silently.");
        return;
    }
    mixer_ = std::move(opened.mixer);
    // Paused sources are included and get a paused voice; delayed ones get theirs when the delay
    // runs out.
    for (AudioSource* s : sources_)
        if (s->state_ == AudioSource::State::Playing) s->startHearing();
}

void AudioStage::add(AudioSource& source) {
    // A source can arrive both from the constructor's walk and from onAttached; the second add
    // changes nothing.
    if (source.stage_ == this) return;
    sources_.push_back(&source);
    source.stage_ = this;
}

void AudioStage::remove(AudioSource& source) {
    if (source.stage_ != this) return;
    stop(source.voice_);
    source.stage_ = nullptr;
    source.voice_ = 0;
    std::erase(sources_, &source);
}

void AudioStage::beginFrame() {
    // A wait of zero merely polls. After get the future is no longer valid, so the result is taken
    // once.
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        take(opening_.get());
    const float dt = runtime_.time().realFrameTime;
    for (AudioSource* s : sources_) s->advance(dt);
    if (!mixer_) return;
    // Has to come before the count below: it drops the mixer's references, leaving a finished
    // stream with the one held here.
    mixer_->releaseEnded();
    // A stream the mixer has let go of is done with.
    std::erase_if(streams_, [](const std::shared_ptr<PcmStream>& s) { return s.use_count() == 1; });
    for (const std::shared_ptr<PcmStream>& s : streams_) s->topUp();
}

Mixer::VoiceId AudioStage::start(const AudioClip& clip, int fromSample, bool loop, float volume, bool paused) {
    if (!mixer_) return 0;
    if (clip.streams()) {
        std::shared_ptr<PcmStream> stream = clip.openStream(fromSample, loop);
        // The mixer gets a copy of the pointer, and the one kept here lets beginFrame refill the
        // stream. A stream that failed to open is null, for which the mixer returns 0.
        const Mixer::VoiceId voice = mixer_->start(stream, volume, paused);
        if (voice) streams_.push_back(std::move(stream));
        return voice;
    }
    const std::shared_ptr<const Pcm>& pcm = clip.pcm();
    if (!pcm) return 0;
    // Positions are the clip's own; its sound is at the device's rate.
    double frame = std::max(fromSample, 0);
    // Sample 1000 of a 22050 Hz clip is frame 2000 at 44100. The product is made in double, as an
    // int would overflow from sample 48696 at that rate.
    if (pcm->rate > 0 && clip.frequency() > 0 && pcm->rate != clip.frequency())
        frame = std::floor(frame * pcm->rate / clip.frequency());
    return mixer_->start(pcm, size_t(frame), loop, volume, paused);
}

void AudioStage::stop(Mixer::VoiceId voice) {
    if (mixer_ && voice) mixer_->stop(voice);
}

void AudioStage::pause(Mixer::VoiceId voice) {
    if (mixer_ && voice) mixer_->pause(voice);
}

void AudioStage::resume(Mixer::VoiceId voice) {
    if (mixer_ && voice) mixer_->resume(voice);
}

void AudioStage::setVolume(Mixer::VoiceId voice, float volume) {
    if (mixer_ && voice) mixer_->setVolume(voice, volume);
}

}  // namespace engine
