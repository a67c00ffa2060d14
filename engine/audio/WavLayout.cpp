/*
 * Finds the sample format, position and length of a WAV file's sound by walking its chunk headers
 * with SDL's file functions. WavLayout::read clears the result, opens the file and closes it again
 * whatever readLayout returns. readLayout goes from chunk to chunk, keeps the format when it meets
 * one, and succeeds at the first data chunk that follows it. After a failure the layout may be
 * partly filled, so only a true result makes it usable.
 */
#include "engine/audio/WavLayout.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened before its shift: as an int, a value of 128 or more shifted by 24 would
// reach the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// A format that lands on Other, such as 24-bit PCM, still gives a successful read; streamable() is
// what tells it apart.
WavLayout::Samples samplesOf(uint16_t tag, int bits) {
    if (tag == kPcm && bits == 8) return WavLayout::Samples::Unsigned8;
    if (tag == kPcm && bits == 16) return WavLayout::Samples::Signed16;
    if (tag == kPcm && bits == 32) return WavLayout::Samples::Signed32;
    if (tag == kFloat && bits == 32) return WavLayout::Samples::Float32;
    return WavLayout::Samples::Other;
}

bool readLayout(SDL_RWops* file, WavLayout& layout, std::string& error) {
    const Sint64 size = SDL_RWsize(file);
    uint8_t head[12];
    if (size < 12 || SDL_RWseek(file, 0, RW_SEEK_SET) != 0 || SDL_RWread(file, head, 1, 12) != 12 ||
        std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    int bits = 0;
    uint16_t tag = 0;
    for (Sint64 at = 12; at + 8 <= size;) {
        uint8_t chunk[8];
        if (SDL_RWseek(file, at, RW_SEEK_SET) != at || SDL_RWread(file, chunk, 1, 8) != 8) break;
        // A declared length is cut to the bytes that remain: a data chunk at 36 claiming 5000
        // bytes in a 1000-byte file counts as 1000 - 36 - 8 = 956.
        const int64_t length = std::min<int64_t>(le32(chunk + 4), size - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
            uint8_t f[40] = {};
            const size_t want = static_cast<size_t>(std::min<int64_t>(length, sizeof f));
            if (SDL_RWread(file, f, 1, want) != want) break;
            tag = le16(f);
            layout.channels = le16(f + 2);
            layout.rate = static_cast<int>(std::min<uint32_t>(le32(f + 4), INT32_MAX));
            layout.blockAlign = le16(f + 12);
            bits = le16(f + 14);
            // WAVE_FORMAT_EXTENSIBLE names its samples in the first two bytes of its sub-format.
            if (tag == kExtensible && want >= 26) tag = le16(f + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            // Two channels of 16 bits must give a blockAlign of 4. Passing this check also means
            // blockAlign is at least 1, which the division below relies on.
            if (layout.channels < 1 || layout.channels > 8 || layout.rate < 1 || layout.rate > 384000 || bits < 8 ||
                bits > 64 || bits % 8 != 0 || layout.blockAlign != layout.channels * bits / 8) {
                error = "an unusable sound format";
                return false;
            }
            layout.samples = samplesOf(tag, bits);
            layout.dataOffset = at + 8;
            // Only whole frames count: 958 bytes at 4 to a frame make 239, and the last 2 bytes
            // are left out.
            layout.frames = length / layout.blockAlign;
            return true;
        }
        // Chunks start at even offsets, so an odd length is followed by a padding byte: 5 bytes
        // advance by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    error = haveFormat ? "no sound in it" : "no sound format in it";
    return false;
}

}  // namespace

bool WavLayout::read(const std::string& path, WavLayout& layout, std::string& error) {
    layout = {};
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return false;
    }
    const bool read = readLayout(file, layout, error);
    SDL_RWclose(file);
    return read;
}

}  // namespace engine
