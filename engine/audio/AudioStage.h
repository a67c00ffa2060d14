#pragma once

#include <vector>

#include "engine/scene/Runtime.h"

namespace engine {

class AudioClip;
class AudioSource;

// Advances every audio source by the frame's real time, before the behaviours run, and owns
// the mixer when sound was asked for: one mixer channel per audio source.
class AudioStage : public FrameStage {
public:
    AudioStage(Runtime& runtime, bool sound);
    ~AudioStage() override;

    void add(AudioSource& source);
    void remove(AudioSource& source);
    void beginFrame() override;

    bool hasMixer() const { return mixerOpen_; }
    // The mixer side of a source's channel.
    void start(int channel, const AudioClip& clip, int fromSample, bool loop, float volume);
    void pause(int channel);
    void resume(int channel);
    void halt(int channel);
    void setVolume(int channel, float volume);

private:
    int allocateChannel();
    void releaseChannel(int channel);

    Runtime& runtime_;
    bool mixerOpen_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<bool> channelUsed_;
    std::vector<void*> tailChunks_;  // per channel: a chunk made to start mid-clip, or null
};

}  // namespace engine
