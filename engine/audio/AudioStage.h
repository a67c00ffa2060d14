#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/scene/Runtime.h"

namespace engine {

class AudioClip;
class AudioSource;

// Advances every audio source by the frame's real time, before the behaviours run, and, when
// sound was asked for, opens the sound device with our mixer on it: each playing source is heard
// through a voice of the mixer.
class AudioStage : public FrameStage {
public:
    AudioStage(Runtime& runtime, bool sound);
    ~AudioStage() override;

    void add(AudioSource& source);
    void remove(AudioSource& source);
    void beginFrame() override;

    // The mixer side of a source: a voice for `clip` from `fromSample` on, or 0 when nothing is
    // heard; a stopped voice fades out on its own while its source goes on.
    Mixer::VoiceId start(const AudioClip& clip, int fromSample, bool loop, float volume, bool paused);
    void stop(Mixer::VoiceId voice);
    void pause(Mixer::VoiceId voice);
    void resume(Mixer::VoiceId voice);
    void setVolume(Mixer::VoiceId voice, float volume);

private:
    Runtime& runtime_;
    std::shared_ptr<Mixer> mixer_;  // shared by the stages of the process, which has one device
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
