#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

bool hasExtension(const std::string& path, const char* ext) {
    const size_t n = std::strlen(ext);
    if (path.size() < n) return false;
    return std::equal(path.end() - static_cast<ptrdiff_t>(n), path.end(), ext,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

uint32_t readLe32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// SDL allocates what a WAV's chunks claim before it reads them: a file of a few bytes could ask
// for 4 GiB. Each claimed size is cut to the bytes that follow it in the file, so a file cut
// short loads (or fails) as what it holds. SDL also takes a file whose RIFF header is missing
// and which begins straight with "WAVE".
void fitWavChunksToFile(std::vector<uint8_t>& b) {
    const auto fit = [&b](size_t sizeAt) {
        const size_t left = std::min<size_t>(b.size() - sizeAt - 4, UINT32_MAX);
        const uint32_t size = std::min<uint32_t>(readLe32(&b[sizeAt]), static_cast<uint32_t>(left));
        for (size_t i = 0; i < 4; ++i) b[sizeAt + i] = static_cast<uint8_t>(size >> (8 * i));
        return size_t{size};
    };
    size_t at = 0;
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0) {
        fit(4);
        at = 12;
    } else if (b.size() >= 4 && std::memcmp(b.data(), "WAVE", 4) == 0) {
        at = 4;
    } else {
        return;
    }
    while (at + 8 <= b.size()) {
        const size_t size = fit(at + 4);
        at += 8 + size + (size & 1);
    }
}

// Without a mixer nothing is heard, so an Ogg Vorbis file is not decoded: its rate and channels
// come from the identification header, its length from the last page's granule position.
bool readOggInfo(const std::vector<uint8_t>& b, int& frequency, int& channels, int& samples) {
    static const uint8_t ident[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto id = std::search(b.begin(), b.begin() + static_cast<ptrdiff_t>(std::min<size_t>(b.size(), 512)),
                          std::begin(ident), std::end(ident));
    const size_t at = static_cast<size_t>(id - b.begin());
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0 || at + 16 > b.size()) return false;
    channels = b[at + 11];
    frequency = static_cast<int>(readLe32(&b[at + 12]));
    for (size_t i = b.size() >= 27 ? b.size() - 27 : 0; i-- > 0;) {
        if (std::memcmp(&b[i], "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int k = 7; k >= 0; --k) granule = (granule << 8) | b[i + 6 + static_cast<size_t>(k)];
        samples = static_cast<int>(std::min<uint64_t>(granule, INT32_MAX));
        return channels > 0 && frequency > 0;
    }
    return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = Resources::assetName(path);
    clip->path_ = path;
    if (hasExtension(path, ".ogg")) {
        files::ReadResult file = files::readAll(path);
        if (!file.ok || !readOggInfo(file.bytes, clip->frequency_, clip->channels_, clip->samples_)) {
            log("ERROR: cannot load the audio clip " + path + ": " + (file.ok ? "not Ogg Vorbis" : file.error));
            return nullptr;
        }
    } else {
        std::string error;
        if (!WavLayout::read(path, clip->wav_, error)) {
            log("ERROR: cannot load the audio clip " + path + ": " + error);
            return nullptr;
        }
        clip->frequency_ = clip->wav_.rate;
        clip->channels_ = clip->wav_.channels;
        clip->samples_ = static_cast<int>(std::min<int64_t>(clip->wav_.frames, INT32_MAX));
        clip->streams_ = clip->wav_.streamable() && clip->length() >= kStreamFromSeconds;
    }
    if (!clip->streams_) clip->pcm();  // decoded now when a device is open
    return clip;
}

const std::shared_ptr<const Pcm>& AudioClip::pcm() const {
    int rate = 0, channels = 0;
    if (streams_ || undecodable_ || !AudioDevice::format(rate, channels)) return pcm_;
    if (pcm_ && pcm_->rate == rate && pcm_->channels == channels) return pcm_;
    // SDL_mixer converts the file to the device's format as it decodes it. It is handed the
    // file's bytes with every chunk's claimed size cut to what the file holds.
    files::ReadResult file = files::readAll(path_);
    Mix_Chunk* chunk = nullptr;
    if (file.ok && file.bytes.size() <= INT32_MAX) {
        fitWavChunksToFile(file.bytes);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
    }
    if (!chunk) {
        log("ERROR: cannot decode the audio clip " + path_ + ": " +
            (!file.ok ? file.error : file.bytes.size() > INT32_MAX ? std::string("larger than 2 GiB") : Mix_GetError()));
        undecodable_ = true;
        return pcm_;
    }
    auto decoded = std::make_shared<Pcm>();
    decoded->channels = channels;
    decoded->rate = rate;
    const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
    decoded->samples.assign(first, first + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    pcm_ = std::move(decoded);
    return pcm_;
}

std::shared_ptr<PcmStream> AudioClip::openStream(int fromSample, bool loop) const {
    int rate = 0, channels = 0;
    if (!streams_ || !AudioDevice::format(rate, channels)) return nullptr;
    return PcmStream::open(path_, wav_, std::max(fromSample, 0), loop, rate, channels);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::loadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& path : Resources::listFolder(folder)) {
        if (!hasExtension(path, ".wav") && !hasExtension(path, ".ogg")) continue;
        auto clip = load(path);
        clips.push_back(clip ? std::move(clip) : silent(Resources::assetName(path)));
    }
    return clips;
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    return clip;
}

}  // namespace engine
