#include "engine/audio/AudioStage.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneWalk.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
int openMixers = 0;  // stages sharing the one mixer of the process

int toMixerVolume(float v) { return static_cast<int>(clamp01(v) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

AudioStage::AudioStage(Runtime& runtime, bool sound) : runtime_(runtime) {
    if (sound) {
        if (openMixers > 0) {
            mixerOpen_ = true;
        } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log(std::string("WARNING: no audio device (") + SDL_GetError() + "); the game plays silently.");
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
                log(std::string("WARNING: no audio device (") + Mix_GetError() + "); the game plays silently.");
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                mixerOpen_ = true;
            }
        }
        if (mixerOpen_) ++openMixers;
    }
    forEachComponent<AudioSource>(runtime_.scene(), [this](AudioSource& s) { add(s); });
}

AudioStage::~AudioStage() {
    for (AudioSource* s : sources_) {
        s->stage_ = nullptr;
        s->channel_ = -1;
    }
    if (!mixerOpen_) return;
    for (int ch = 0; ch < static_cast<int>(channelUsed_.size()); ++ch)
        if (channelUsed_[static_cast<size_t>(ch)]) halt(ch);
    if (--openMixers == 0) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioStage::add(AudioSource& source) {
    if (source.stage_ == this) return;
    sources_.push_back(&source);
    source.stage_ = this;
    source.channel_ = mixerOpen_ ? allocateChannel() : -1;
}

void AudioStage::remove(AudioSource& source) {
    if (source.stage_ != this) return;
    if (source.channel_ >= 0) releaseChannel(source.channel_);
    source.stage_ = nullptr;
    source.channel_ = -1;
    std::erase(sources_, &source);
}

void AudioStage::beginFrame() {
    const float dt = runtime_.time().realFrameTime;
    for (AudioSource* s : sources_) s->advance(dt);
}

int AudioStage::allocateChannel() {
    auto free = std::find(channelUsed_.begin(), channelUsed_.end(), false);
    if (free == channelUsed_.end()) {
        channelUsed_.push_back(false);
        tailChunks_.push_back(nullptr);
        Mix_AllocateChannels(static_cast<int>(channelUsed_.size()));
        free = channelUsed_.end() - 1;
    }
    *free = true;
    return static_cast<int>(free - channelUsed_.begin());
}

void AudioStage::releaseChannel(int channel) {
    halt(channel);
    channelUsed_[static_cast<size_t>(channel)] = false;
}

void AudioStage::start(int channel, const AudioClip& clip, int fromSample, bool loop, float volume) {
    if (!mixerOpen_ || channel < 0) return;
    halt(channel);
    auto* chunk = static_cast<Mix_Chunk*>(clip.mixerChunk);
    if (!chunk || clip.samples() <= 0) return;
    const Uint32 frameBytes = chunk->alen / static_cast<Uint32>(clip.samples());
    const Uint32 offset = static_cast<Uint32>(std::clamp(fromSample, 0, clip.samples())) * frameBytes;
    Mix_Chunk* heard = chunk;
    if (offset > 0) {
        heard = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (!heard) return;
        tailChunks_[static_cast<size_t>(channel)] = heard;
        loop = false;  // the source starts the whole clip over when the tail ends
    }
    Mix_Volume(channel, toMixerVolume(volume));
    Mix_PlayChannel(channel, heard, loop ? -1 : 0);
}

void AudioStage::pause(int channel) {
    if (mixerOpen_ && channel >= 0) Mix_Pause(channel);
}

void AudioStage::resume(int channel) {
    if (mixerOpen_ && channel >= 0) Mix_Resume(channel);
}

void AudioStage::halt(int channel) {
    if (!mixerOpen_ || channel < 0) return;
    Mix_HaltChannel(channel);
    void*& tail = tailChunks_[static_cast<size_t>(channel)];
    if (tail) Mix_FreeChunk(static_cast<Mix_Chunk*>(tail));
    tail = nullptr;
}

void AudioStage::setVolume(int channel, float volume) {
    if (mixerOpen_ && channel >= 0) Mix_Volume(channel, toMixerVolume(volume));
}

}  // namespace engine
