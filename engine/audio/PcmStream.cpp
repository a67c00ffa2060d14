#include "engine/audio/PcmStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr size_t kReadFrames = 4096;  // read from the file at most this much at a time

SDL_AudioFormat formatOf(WavLayout::Samples s) {
    switch (s) {
        case WavLayout::Samples::Unsigned8: return AUDIO_U8;
        case WavLayout::Samples::Signed16: return AUDIO_S16LSB;
        case WavLayout::Samples::Signed32: return AUDIO_S32LSB;
        case WavLayout::Samples::Float32: return AUDIO_F32LSB;
        case WavLayout::Samples::Other: break;
    }
    return 0;
}

}  // namespace

std::shared_ptr<PcmStream> PcmStream::open(const std::string& path, const WavLayout& layout, int64_t fromFrame,
                                           bool loop, int rate, int channels) {
    if (!layout.streamable() || rate <= 0 || channels <= 0 || fromFrame < 0 || fromFrame >= layout.frames)
        return nullptr;
    std::shared_ptr<PcmStream> s(new PcmStream());
    s->file_ = SDL_RWFromFile(path.c_str(), "rb");
    if (!s->file_) return nullptr;
    s->layout_ = layout;
    s->loop_ = loop;
    s->channels_ = channels;
    s->nextFrame_ = fromFrame;
    s->fromTheStart_ = fromFrame == 0;
    if (layout.samples != WavLayout::Samples::Signed16 || layout.channels != channels || layout.rate != rate ||
        SDL_BYTEORDER != SDL_LIL_ENDIAN) {
        s->converter_ = SDL_NewAudioStream(formatOf(layout.samples), static_cast<Uint8>(layout.channels), layout.rate,
                                           AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
        if (!s->converter_) return nullptr;
    }
    s->capacity_ = static_cast<size_t>(kAheadSeconds * rate);
    s->ring_.assign(s->capacity_ * static_cast<size_t>(channels), 0);
    s->raw_.resize(kReadFrames * static_cast<size_t>(layout.blockAlign));
    if (SDL_RWseek(s->file_, layout.dataOffset + fromFrame * layout.blockAlign, RW_SEEK_SET) < 0) return nullptr;
    s->topUp();
    return s;
}

PcmStream::~PcmStream() {
    if (converter_) SDL_FreeAudioStream(converter_);
    if (file_) SDL_RWclose(file_);
}

void PcmStream::topUp() {
    if (ended_.load(std::memory_order_relaxed)) return;
    size_t written = written_.load(std::memory_order_relaxed);
    size_t free = capacity_ - (written - read_.load(std::memory_order_acquire));
    while (free > 0) {
        // Up to the end of the ring, then round.
        const size_t at = written % capacity_;
        const size_t want = std::min(free, capacity_ - at);
        const size_t got = converter_ ? convert(&ring_[at * static_cast<size_t>(channels_)], want)
                                      : readFrames(&ring_[at * static_cast<size_t>(channels_)], want);
        if (got == 0) break;
        written += got;
        free -= got;
        written_.store(written, std::memory_order_release);
    }
}

// At the end of the file: round to its start when looping, or stopped there. False at the end.
bool PcmStream::atFrameToRead() {
    if (nextFrame_ < layout_.frames) return true;
    if (!loop_ || layout_.frames <= 0 || SDL_RWseek(file_, layout_.dataOffset, RW_SEEK_SET) < 0) return false;
    nextFrame_ = 0;
    return true;
}

// Up to `frames` frames of the file from where it is, into `into` (a frame is blockAlign bytes);
// a file shorter than its layout said ends where it ends.
size_t PcmStream::readFile(void* into, size_t frames) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(frames), layout_.frames - nextFrame_));
    const size_t got = SDL_RWread(file_, into, static_cast<size_t>(layout_.blockAlign), want);
    nextFrame_ += static_cast<int64_t>(got);
    if (got < want) layout_.frames = nextFrame_;
    return got;
}

// Frames of the file as they are: 16-bit, the device's channels and rate.
size_t PcmStream::readFrames(int16_t* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        if (!atFrameToRead()) {
            ended_.store(true, std::memory_order_release);
            break;
        }
        done += readFile(out + done * static_cast<size_t>(channels_), frames - done);
    }
    return done;
}

// Frames of the file converted to the device's format.
size_t PcmStream::convert(int16_t* out, size_t frames) {
    const int frameBytes = static_cast<int>(sizeof(int16_t)) * channels_;
    const int wanted = static_cast<int>(frames) * frameBytes;
    while (!drained_ && SDL_AudioStreamAvailable(converter_) < wanted) {
        if (!atFrameToRead()) {
            SDL_AudioStreamFlush(converter_);
            drained_ = true;
            break;
        }
        const size_t got = readFile(raw_.data(), kReadFrames);
        if (got > 0) SDL_AudioStreamPut(converter_, raw_.data(), static_cast<int>(got) * layout_.blockAlign);
    }
    const int got = SDL_AudioStreamGet(converter_, out, wanted);
    if (drained_ && SDL_AudioStreamAvailable(converter_) == 0) ended_.store(true, std::memory_order_release);
    return got > 0 ? static_cast<size_t>(got / frameBytes) : 0;
}

}  // namespace engine
