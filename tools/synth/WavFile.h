/*
 * Converts between sample buffers and WAV files, building or parsing the whole file in memory.
 * writeWav emits a fixed 44-byte header and then the samples, with putLE fixing the byte order
 * whatever the host uses. readWav walks the chunks instead of assuming that layout, and reads its
 * fields through getLE.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// 16-bit PCM WAV files: what the synthesizer writes and what its tests read back.
namespace synth {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

inline void putLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// The caller must have checked that at + bytes lies within `in`. Bytes 0x44 0xAC read as 0xAC44,
// which is 44100.
inline uint32_t getLE(const std::vector<uint8_t>& in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint32_t(in[at + size_t(i)]) << (8 * i);
    return value;
}

// Interleaved float samples in -1..1, rounded to 16 bits.
inline bool writeWav(const std::string& path, const std::vector<float>& interleaved, int sampleRate, int channels) {
    const uint32_t dataBytes = uint32_t(interleaved.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    putLE(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(out, 16, 4);
    putLE(out, 1, 2);  // PCM
    putLE(out, uint32_t(channels), 2);
    putLE(out, uint32_t(sampleRate), 4);
    putLE(out, uint32_t(sampleRate * channels * 2), 4);
    putLE(out, uint32_t(channels * 2), 2);
    putLE(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLE(out, dataBytes, 4);
    for (float s : interleaved) {
        // Clamping comes before scaling, so the result always fits int16_t: 0.5 becomes 16384, and
        // -2.0 becomes -32767.
        const long q = std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
        putLE(out, uint32_t(uint16_t(int16_t(q))), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

// Reads the fmt and data chunks of a 16-bit PCM file; false for anything else.
inline bool readWav(const std::string& path, WavData& wav) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that can't be opened reads as empty and is rejected here.
    if (in.size() < 12 || std::string(in.begin(), in.begin() + 4) != "RIFF" ||
        std::string(in.begin() + 8, in.begin() + 12) != "WAVE")
        return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        const std::string id(in.begin() + long(at), in.begin() + long(at) + 4);
        const size_t size = getLE(in, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > in.size()) return false;
        // The size test keeps the read at body + 14 inside this chunk.
        if (id == "fmt " && size >= 16) {
            if (getLE(in, body, 2) != 1 || getLE(in, body + 14, 2) != 16) return false;
            wav.channels = int(getLE(in, body + 2, 2));
            wav.sampleRate = int(getLE(in, body + 4, 4));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // Samples are taken only once the format is known; a data chunk ahead of fmt is
            // skipped like an unknown one.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = int16_t(getLE(in, body + 2 * i, 2));
            return wav.channels > 0;
        }
        // Chunks are padded to even length, and the size field doesn't count the pad: a size of 5
        // advances 6 bytes past the body.
        at = body + size + (size & 1);
    }
    return false;
}

}  // namespace synth
