#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Pcm.h"

namespace engine {

// Sound in memory, decoded once (WAV or Ogg Vorbis), at the mixer's rate when one is open.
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
    // The decoded sound for the mixer; null when no mixer was open at loading.
    const std::shared_ptr<const Pcm>& pcm() const { return pcm_; }

private:
    AudioClip() = default;
    std::string name_;
    std::shared_ptr<const Pcm> pcm_;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
};

}  // namespace engine
