#pragma once

#include <future>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PcmStream.h"
#include "engine/scene/Runtime.h"

namespace engine {

class AudioClip;
class AudioSource;

// Advances every audio source by the frame's real time, before the behaviours run, and, when
// sound was asked for, opens the sound device with our mixer on it: each playing source is heard
// through a voice of the mixer, and a long clip is read ahead a little every frame as it plays.
class AudioStage : public FrameStage {
public:
    enum class Sound {
        None,          // sources keep their state silently
        Now,           // the device is opened before the stage is made
        InBackground,  // a helper thread opens it while the frames run; sources already playing
                       // are heard from where they are once it is open
    };
    AudioStage(Runtime& runtime, Sound sound);
    ~AudioStage() override;

    void add(AudioSource& source);
    void remove(AudioSource& source);
    void beginFrame() override;

    // Sound was asked for and the device is not known to be missing: it is open, or opening.
    bool wantsSound() const { return mixer_ || opening_.valid(); }
    bool hasMixer() const { return mixer_ != nullptr; }

    // The mixer side of a source: a voice for `clip` from `fromSample` on, or 0 when nothing is
    // heard; a stopped voice fades out on its own while its source goes on.
    Mixer::VoiceId start(const AudioClip& clip, int fromSample, bool loop, float volume, bool paused);
    void stop(Mixer::VoiceId voice);
    void pause(Mixer::VoiceId voice);
    void resume(Mixer::VoiceId voice);
    void setVolume(Mixer::VoiceId voice, float volume);

private:
    // The device as it was opened, or why it was not (one warning).
    void take(AudioDevice::Opened opened);

    Runtime& runtime_;
    std::shared_ptr<Mixer> mixer_;  // shared by the stages of the process, which has one device
    std::future<AudioDevice::Opened> opening_;
    std::vector<AudioSource*> sources_;
    std::vector<std::shared_ptr<PcmStream>> streams_;  // of the voices playing long clips
};

}  // namespace engine
