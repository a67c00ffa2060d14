#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Pcm.h"
#include "engine/audio/PcmStream.h"

namespace engine {

// Sums the voices that audio sources start, on the sound device's thread, in floating point.
// Nothing that can be heard changes at once: a voice stops, pauses and resumes over kRampSeconds,
// a new volume is reached over the same time and a voice started mid-sound rises in. A soft
// limiter keeps the sum under kCeiling; the game's sounds are mastered so that it never has to act.
// The game thread calls everything but mix(); every call is safe against the device's thread.
class Mixer {
public:
    using VoiceId = uint32_t;  // 0 is no voice
    static constexpr double kRampSeconds = 0.008;
    static constexpr float kCeiling = 0.966f;           // -0.3 dBFS
    static constexpr double kLimiterReleaseSeconds = 0.05;

    Mixer(int sampleRate, int channels);

    int channels() const { return channels_; }

    // Starts `pcm` at `fromFrame`; a looping voice goes on from the first frame at the end.
    // Returns 0 when `pcm` does not fit the mixer's format or holds nothing from there on.
    VoiceId start(std::shared_ptr<const Pcm> pcm, size_t fromFrame, bool loop, float volume, bool paused = false);
    // Starts a stream where it stands: it goes on, and loops, as it was opened to. 0 when it does not
    // fit the mixer's format.
    VoiceId start(std::shared_ptr<PcmStream> stream, float volume, bool paused = false);
    void stop(VoiceId voice);
    void pause(VoiceId voice);
    void resume(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    // Every voice fades out and ends.
    void stopAll();

    // Adds `frames` frames of every voice to `out` (what it holds stays in the sum) and limits it.
    void mix(int16_t* out, size_t frames);

    // Lets go of the sounds of voices that have ended, here and not on the device's thread.
    void releaseEnded();
    // Voices that may still be heard (not ended, not held paused at silence).
    size_t sounding() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const Pcm> pcm;
        std::shared_ptr<PcmStream> stream;  // instead of pcm, for a long sound read as it plays
        size_t frame = 0;
        bool loop = false;
        bool stopping = false;  // ends once faded out; otherwise held paused
        bool ended = false;
        float volume = 1.0f;     // where `level` is heading
        float level = 1.0f;
        float fade = 1.0f;       // 0 to 1
        float fadeTarget = 1.0f;
    };

    VoiceId add(Voice v, bool fromTheStart, bool paused);
    Voice* find(VoiceId voice);
    void mixVoice(Voice& v, float* sum, size_t frames);
    void mixStream(Voice& v, float* sum, size_t frames);
    // One frame's gain, after a step of the voice's ramps; 0 and the voice done when it has faded out.
    bool stepRamps(Voice& v, float& gain);
    void limit(float* sum, int16_t* out, size_t frames);

    const int channels_;
    const float rampStep_;      // per frame, for a fade or a volume change from 0 to 1
    const float releaseStep_;   // per frame, the part of the limiter's cut that it gives back
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId lastId_ = 0;
    float limiterCut_ = 0.0f;  // how far the limiter's gain is below 1
    std::vector<float> sum_;
};

}  // namespace engine
