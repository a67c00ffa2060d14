#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioStage;

// Plays one clip at a time. Its state (playing, paused, position) is kept here and advances in
// real time frame by frame, the same with or without a sound device; the mixer only makes it
// heard. A stop or a pause takes effect here at once, while the mixer fades the voice out over a
// few milliseconds.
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
    void startPlaying();  // a play starts to be heard: the trace's "sound" line
    void startHearing();
    void stopHearing();

    float volume_ = 1.0f;
    State state_ = State::Stopped;
    bool paused_ = false;
    bool seekPending_ = false;    // setTimeSamples while stopped: where the next play starts
    double position_ = 0.0;       // samples
    float delayLeft_ = 0.0f;      // seconds
    std::shared_ptr<AudioClip> playing_;  // the clip the state refers to
    AudioStage* stage_ = nullptr;   // null when silent
    Mixer::VoiceId voice_ = 0;      // what the mixer plays for this source, or 0
};

}  // namespace engine
