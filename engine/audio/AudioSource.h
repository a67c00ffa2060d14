#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioStage;

// Plays one clip at a time. Its state (playing, paused, position) is kept here and advances in
// real time frame by frame, the same with or without a sound device; the mixer only makes it
// heard.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume() const { return volume_; }
    void setVolume(float v);  // kept within 0 to 1

    void play();
    void playDelayed(float seconds);
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const;

    int timeSamples() const;
    void setTimeSamples(int samples);  // where the next play starts, or a jump while playing
    float time() const;

    // Advances the state by `seconds` of real time; called by the audio stage every frame.
    void advance(float seconds);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    friend class AudioStage;
    enum class State { Stopped, Delayed, Playing };
    void begin(float delay);
    void startHearing();
    void stopHearing();

    float volume_ = 1.0f;
    State state_ = State::Stopped;
    bool paused_ = false;
    bool seekPending_ = false;    // setTimeSamples while stopped: where the next play starts
    bool mixerLoops_ = false;     // the mixer repeats the whole clip by itself
    double position_ = 0.0;       // samples
    float delayLeft_ = 0.0f;      // seconds
    std::shared_ptr<AudioClip> playing_;  // the clip the state refers to
    AudioStage* stage_ = nullptr;   // null when silent
    int channel_ = -1;
};

}  // namespace engine
