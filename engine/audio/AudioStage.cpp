#include "engine/audio/AudioStage.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneWalk.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// Long enough for the device to play the fades of what still sounds when the last stage goes.
constexpr Uint32 kLastFadeMs = 100;

// The one sound device of the process, opened by the first stage that wants sound and closed with
// the last. SDL_mixer opens it and converts clips to its format; our mixer makes the sum.
struct Device {
    std::shared_ptr<Mixer> mixer;
    int users = 0;
};
Device device;

void SDLCALL mixInto(void* mixer, Uint8* stream, int bytes) {
    auto& m = *static_cast<Mixer*>(mixer);
    const size_t frames = size_t(bytes) / sizeof(int16_t) / size_t(m.channels());
    m.mix(reinterpret_cast<int16_t*>(stream), frames);
}

std::shared_ptr<Mixer> openDevice() {
    if (device.users > 0) {
        ++device.users;
        return device.mixer;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("WARNING: no audio device (") + SDL_GetError() + "); the game plays silently.");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    std::string failure;
    const bool opened = Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) == 0;
    if (!opened)
        failure = Mix_GetError();
    else if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1)
        failure = "not 16-bit samples";
    if (!failure.empty()) {
        log("WARNING: no audio device (" + failure + "); the game plays silently.");
        if (opened) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device.mixer = std::make_shared<Mixer>(frequency, channels);
    Mix_SetPostMix(mixInto, device.mixer.get());
    device.users = 1;
    return device.mixer;
}

void closeDevice() {
    if (--device.users > 0) return;
    device.mixer->stopAll();
    for (Uint32 waited = 0; device.mixer->sounding() > 0 && waited < kLastFadeMs; waited += 5) SDL_Delay(5);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.mixer.reset();
}

}  // namespace

AudioStage::AudioStage(Runtime& runtime, bool sound) : runtime_(runtime) {
    if (sound) mixer_ = openDevice();
    forEachComponent<AudioSource>(runtime_.scene(), [this](AudioSource& s) { add(s); });
}

AudioStage::~AudioStage() {
    for (AudioSource* s : sources_) {
        stop(s->voice_);
        s->stage_ = nullptr;
        s->voice_ = 0;
    }
    if (!mixer_) return;
    mixer_->releaseEnded();
    mixer_.reset();
    closeDevice();
}

void AudioStage::add(AudioSource& source) {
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
    const float dt = runtime_.time().realFrameTime;
    for (AudioSource* s : sources_) s->advance(dt);
    if (mixer_) mixer_->releaseEnded();
}

Mixer::VoiceId AudioStage::start(const AudioClip& clip, int fromSample, bool loop, float volume, bool paused) {
    if (!mixer_) return 0;
    return mixer_->start(clip.pcm(), size_t(std::max(fromSample, 0)), loop, volume, paused);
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
