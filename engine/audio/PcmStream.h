#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavLayout.h"

struct SDL_RWops;
struct _SDL_AudioStream;

namespace engine {

// Sound read from a WAV file as it plays, a little ahead of the device, instead of decoded whole:
// what a long clip (the music) is heard through. The game thread tops it up every frame; the
// device's thread takes from it. One of each, and nothing else, may use it.
class PcmStream {
public:
    static constexpr double kAheadSeconds = 2.0;

    // The file's sound from `fromFrame` on (frames of the file), as 16-bit samples at `rate` with
    // `channels` to a frame, from its start again after its end when `loop`. Null when the file
    // cannot be read as the layout says.
    static std::shared_ptr<PcmStream> open(const std::string& path, const WavLayout& layout, int64_t fromFrame,
                                           bool loop, int rate, int channels);
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    int channels() const { return channels_; }
    // It was opened at the file's first frame.
    bool fromTheStart() const { return fromTheStart_; }

    // Game thread: reads on until kAheadSeconds are waiting, or the file has ended.
    void topUp();

    // Device thread: frames waiting to be mixed; the i-th of them; having mixed n of them.
    size_t ready() const { return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed); }
    const int16_t* frame(size_t i) const {
        return &ring_[((read_.load(std::memory_order_relaxed) + i) % capacity_) * static_cast<size_t>(channels_)];
    }
    void consume(size_t n) { read_.fetch_add(n, std::memory_order_release); }
    // Every frame of a stream that does not loop has been read, and mixed.
    bool exhausted() const { return ended_.load(std::memory_order_acquire) && ready() == 0; }

private:
    PcmStream() = default;
    bool atFrameToRead();
    size_t readFile(void* into, size_t frames);
    size_t readFrames(int16_t* out, size_t frames);
    size_t convert(int16_t* out, size_t frames);

    SDL_RWops* file_ = nullptr;
    _SDL_AudioStream* converter_ = nullptr;  // when the file's format is not the device's
    WavLayout layout_;
    bool loop_ = false;
    bool fromTheStart_ = false;
    int channels_ = 0;
    int64_t nextFrame_ = 0;  // of the file, read next
    size_t capacity_ = 0;    // frames
    std::vector<int16_t> ring_;
    std::vector<uint8_t> raw_;
    std::atomic<size_t> written_{0}, read_{0};
    bool drained_ = false;  // the converter was given the file's last frames
    std::atomic<bool> ended_{false};
};

}  // namespace engine
