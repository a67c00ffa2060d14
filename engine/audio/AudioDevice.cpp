/*
 * Shares one SDL audio device among its users by counting them: the first acquire opens it and
 * makes the Mixer, the last release takes both down. While it is open, SDL_mixer hands its output
 * buffers to mixInto on the audio thread, and the Mixer adds its voices there. The guard puts
 * opening and closing in order; format reads atomics instead, so it does not wait for either.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// Long enough for the device to play the fades of what still sounds when the last stage goes.
constexpr Uint32 kLastFadeMs = 100;

std::mutex guard;  // over the opening and closing
std::shared_ptr<Mixer> mixer;
int users = 0;
// Read without the guard: a clip being loaded must not wait for a device being opened.
std::atomic<bool> isOpen{false};
std::atomic<int> openRate{0}, openChannels{0};

void SDLCALL mixInto(void* m, Uint8* stream, int bytes) {
    auto& into = *static_cast<Mixer*>(m);
    // The callback counts bytes, the mixer frames: 4096 bytes of 16-bit stereo are 1024 frames.
    const size_t frames = size_t(bytes) / sizeof(int16_t) / size_t(into.channels());
    into.mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace

AudioDevice::Opened AudioDevice::acquire() {
    const std::lock_guard lock(guard);
    if (users > 0) {
        ++users;
        return {mixer, {}};
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {nullptr, SDL_GetError()};
    Mix_Init(MIX_INIT_OGG);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    std::string failure;
    const bool opened = Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) == 0;
    // The device may settle on another rate or channel count than asked for, so the mixer is built
    // from what the query reports.
    if (!opened)
        failure = Mix_GetError();
    else if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1)
        failure = "not 16-bit samples";
    if (!failure.empty()) {
        if (opened) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, failure};
    }
    mixer = std::make_shared<Mixer>(frequency, channels);
    Mix_SetPostMix(mixInto, mixer.get());
    users = 1;
    // Stored before isOpen, so that a format() call that sees it true finds both values set.
    openRate = frequency;
    openChannels = channels;
    isOpen = true;
    return {mixer, {}};
}

AudioDevice::Opened AudioDevice::acquireOnHelperThread() {
    Opened opened = acquire();
    SDL_TLSCleanup();
    return opened;
}

void AudioDevice::release() {
    const std::lock_guard lock(guard);
    if (users == 0 || --users > 0) return;
    isOpen = false;
    mixer->stopAll();
    // The callback stays installed during this wait, since it is what plays the fades out.
    for (Uint32 waited = 0; mixer->sounding() > 0 && waited < kLastFadeMs; waited += 5) SDL_Delay(5);
    // The callback holds a bare pointer to the mixer, so it is unhooked before the mixer is let
    // go.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.reset();
}

bool AudioDevice::format(int& rate, int& channels) {
    if (!isOpen) return false;
    rate = openRate;
    channels = openChannels;
    return true;
}

}  // namespace engine
