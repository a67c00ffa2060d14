#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Pcm.h"
#include "engine/audio/PcmStream.h"
#include "engine/audio/WavLayout.h"

namespace engine {

// A sound of a file (WAV or Ogg Vorbis). Loading reads what it is, not the sound itself: a short
// clip is decoded to the device's format when a device is open (at loading, or when first
// played), a long WAV clip (the music) is read as it plays.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> load(const std::string& path);
    // Every clip of a resource folder ("Sounds"), in file-name order. An unreadable file is
    // logged and keeps its place as a silent clip of its name, so that every later clip keeps
    // its index.
    static std::vector<std::shared_ptr<AudioClip>> loadFolder(const std::string& folder);
    // A clip of no samples: playing it ends at once and nothing is heard.
    static std::shared_ptr<AudioClip> silent(std::string name);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return samples_; }  // per channel
    float length() const { return frequency_ > 0 ? float(samples_) / float(frequency_) : 0.0f; }
    // Clips this long or longer are read as they play, when their samples allow.
    static constexpr float kStreamFromSeconds = 5.0f;
    bool streams() const { return streams_; }
    // The sound decoded for the open device; null without one, for a clip that streams, or when
    // it does not decode (logged once).
    const std::shared_ptr<const Pcm>& pcm() const;
    // The sound from `fromSample` on, read as it plays in the open device's format; null without
    // a device or when it cannot be read.
    std::shared_ptr<PcmStream> openStream(int fromSample, bool loop) const;

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;
    WavLayout wav_;
    bool streams_ = false;
    mutable std::shared_ptr<const Pcm> pcm_;
    mutable bool undecodable_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
};

}  // namespace engine
