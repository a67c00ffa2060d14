// Long clips read as they play: the WAV files' layouts, the streams read from them, and what the
// mixer makes of a stream, held against the same sound decoded whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PcmStream.h"
#include "engine/audio/WavLayout.h"
#include "engine/host/Stages.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// This is both the default file rate and the device rate passed to the streams, so the plain clips
// need no resampling and can be compared sample for sample.
constexpr int kRate = 44100;

// Appends the low `bytes` bytes of v, lowest first, whatever the machine's own order: put(b,
// 0x1234, 2) adds 0x34 and then 0x12. Higher bytes are dropped.
void put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
// Exactly four characters go in, without the string's closing zero, so a tag needs its trailing
// space where it has one, as in "fmt ".
void put(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV file's bytes, chunk by chunk.
struct Wav {
    // Format code: 1 for integer samples, 3 for floating point. In an extensible header it moves
    // to the sub-format and 0xFFFE takes its place.
    uint16_t tag = 1;
    int channels = 2, rate = kRate, bits = 16;
    std::vector<uint8_t> data;
    bool extensible = false;
    uint32_t claimedData = 0;  // a data size that is not the data's own, when not 0
    bool listBefore = false;   // an odd-sized chunk before the data

    // The fmt body is built first because its size stands before it: 16 bytes, or 40 when
    // extensible. The data chunk comes last, so the file ends where the sound ends, which the
    // layout test relies on.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> fmt;
        put(fmt, extensible ? 0xFFFE : tag, 2);
        put(fmt, uint32_t(channels), 2);
        put(fmt, uint32_t(rate), 4);
        put(fmt, uint32_t(rate * channels * bits / 8), 4);
        put(fmt, uint32_t(channels * bits / 8), 2);
        put(fmt, uint32_t(bits), 2);
        if (extensible) {
            // Size of what follows in the extension: 2 bytes of bits, 4 of mask and 16 of
            // sub-format make 22.
            put(fmt, 22, 2);
            put(fmt, uint32_t(bits), 2);
            put(fmt, 3, 4);
            put(fmt, tag, 2);  // the sub-format's first two bytes
            for (int i = 0; i < 14; ++i) fmt.push_back(0);
        }
        std::vector<uint8_t> b;
        put(b, "RIFF");
        // Holds the place of the RIFF size, which is known only once every chunk has been added.
        put(b, 0, 4);
        put(b, "WAVE");
        put(b, "fmt ");
        put(b, uint32_t(fmt.size()), 4);
        b.insert(b.end(), fmt.begin(), fmt.end());
        if (listBefore) {
            put(b, "LIST");
            // The size says 3 although 4 bytes follow, since padding is not counted. A reader that
            // steps on by 3 lands on the pad byte and misses the data chunk.
            put(b, 3, 4);
            b.insert(b.end(), {'a', 'b', 'c', 0});  // and its pad byte
        }
        put(b, "data");
        put(b, claimedData ? claimedData : uint32_t(data.size()), 4);
        b.insert(b.end(), data.begin(), data.end());
        // The RIFF size leaves out the 8 bytes of the tag and of the size itself.
        const uint32_t riff = uint32_t(b.size() - 8);
        std::memcpy(&b[4], &riff, 4);
        return b;
    }
};

// Interleaved 16-bit samples, each its own: frame f, channel c holds f * 2 + c (mod 2^16).
std::vector<int16_t> counting(int frames, int channels) {
    // Neighbouring samples differ, so a lost, repeated or swapped one shows up in a comparison.
    // Long clips wrap: in stereo, frame 20000 starts with 40000, stored as -25536.
    std::vector<int16_t> s;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) s.push_back(int16_t(f * channels + c));
    return s;
}

std::vector<uint8_t> asBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    for (int16_t s : samples) put(b, uint16_t(s), 2);
    return b;
}

class Streams : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gyro-streams-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is returned. Writing the same name again replaces the file.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    // What the device's thread would take from a stream, topped up as the game's frames would.
    static std::vector<int16_t> drain(PcmStream& s, size_t frames, size_t perFrame = 735) {
        std::vector<int16_t> heard;
        // Takes whole batches, so the result can run past the frames asked for when they are no
        // multiple of perFrame. A stream that ends first gives a shorter result.
        while (heard.size() < frames * size_t(s.channels()) && !s.exhausted()) {
            const size_t n = std::min(s.ready(), perFrame);
            for (size_t i = 0; i < n; ++i) heard.insert(heard.end(), s.frame(i), s.frame(i) + s.channels());
            // Frames are copied before they are consumed, since frame(i) counts from the first one
            // not yet consumed. Topping up comes last, when the batch has made room.
            s.consume(n);
            s.topUp();
            // Without this a stream that stays empty would loop for ever. Stopping leaves the
            // result short, and the callers' checks on size or content then fail.
            if (n == 0 && !s.exhausted()) break;  // fell behind with nothing to read: a fault
        }
        return heard;
    }
    fs::path dir;
};

TEST_F(Streams, TheLayoutTellsWhereTheSoundIsAndHow) {
    struct Case {
        const char* name;
        Wav wav;
        WavLayout::Samples samples;
        int64_t frames;
    };
    Wav plain;
    plain.data = asBytes(counting(100, 2));
    Wav floats;
    // One channel of 4-byte samples: 400 bytes are 100 frames.
    floats.tag = 3, floats.bits = 32, floats.channels = 1, floats.data.assign(400, 0);
    Wav extensible = plain;
    extensible.extensible = true;
    Wav deep = plain;
    // Two channels of 3 bytes make 6 a frame, so 600 bytes are 100 frames. The samples count as
    // Other, yet the layout is still read in full.
    deep.bits = 24, deep.data.assign(600, 0);
    Wav bytes;
    bytes.bits = 8, bytes.channels = 1, bytes.rate = 22050, bytes.data.assign(50, 0x80);
    Wav listed = plain;
    listed.listBefore = true;
    Wav cut = plain;
    // The frame count has to come from the 400 bytes present, giving 100 frames and not 100000.
    cut.claimedData = 400000;  // far more than the file holds
    for (const Case& k : {Case{"plain", plain, WavLayout::Samples::Signed16, 100},
                          Case{"floats", floats, WavLayout::Samples::Float32, 100},
                          Case{"extensible", extensible, WavLayout::Samples::Signed16, 100},
                          Case{"24-bit", deep, WavLayout::Samples::Other, 100},
                          Case{"8-bit", bytes, WavLayout::Samples::Unsigned8, 50},
                          Case{"a chunk before the data", listed, WavLayout::Samples::Signed16, 100},
                          Case{"data said to be longer", cut, WavLayout::Samples::Signed16, 100}}) {
        SCOPED_TRACE(k.name);
        WavLayout layout;
        std::string error;
        const std::string path = write("a.wav", k.wav.bytes());
        ASSERT_TRUE(WavLayout::read(path, layout, error)) << error;
        EXPECT_EQ(layout.samples, k.samples);
        EXPECT_EQ(layout.frames, k.frames);
        EXPECT_EQ(layout.channels, k.wav.channels);
        EXPECT_EQ(layout.rate, k.wav.rate);
        // Ties the offset to the real file: the plain one has 44 bytes of headers and 100 frames
        // of 4 bytes, 444 in all. The chunk put before the data moves the offset on by 12.
        EXPECT_EQ(layout.dataOffset + layout.frames * layout.blockAlign, int64_t(fs::file_size(path)));
    }
}

TEST_F(Streams, WhatIsNoWavSoundIsSaidSo) {
    Wav noFormat;
    noFormat.data = asBytes(counting(10, 2));
    std::vector<uint8_t> b = noFormat.bytes();
    // Byte 12 is where the first chunk starts, after "RIFF", the size and "WAVE".
    std::memcpy(&b[12], "junk", 4);  // the fmt chunk renamed
    Wav odd;
    odd.bits = 12;  // frames of 3 bytes for two channels: no whole samples
    odd.data.assign(30, 0);
    for (const std::vector<uint8_t>& bytes : {b, odd.bytes(), std::vector<uint8_t>{'R', 'I', 'F', 'F'},
                                             std::vector<uint8_t>(64, 'x')}) {
        WavLayout layout;
        std::string error;
        EXPECT_FALSE(WavLayout::read(write("bad.wav", bytes), layout, error));
        EXPECT_FALSE(error.empty());
    }
    WavLayout layout;
    std::string error;
    EXPECT_FALSE(WavLayout::read((dir / "missing.wav").string(), layout, error));
}

TEST_F(Streams, AStreamReadsTheFileFromWhereItStartsAndLoops) {
    Wav wav;
    const std::vector<int16_t> samples = counting(3 * kRate, 2);  // three seconds, more than is read ahead
    wav.data = asBytes(samples);
    const std::string path = write("music.wav", wav.bytes());
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(WavLayout::read(path, layout, error));

    auto once = PcmStream::open(path, layout, 0, false, kRate, 2);
    ASSERT_TRUE(once);
    EXPECT_TRUE(once->fromTheStart());
    EXPECT_EQ(drain(*once, size_t(10 * kRate)), samples);
    EXPECT_TRUE(once->exhausted());

    // Starts at frame 88300 of 132300, so 44000 frames remain before the loop and the other 44200
    // of the two seconds come from the beginning.
    const size_t from = size_t(2 * kRate + 100);
    auto looping = PcmStream::open(path, layout, int64_t(from), true, kRate, 2);
    ASSERT_TRUE(looping);
    EXPECT_FALSE(looping->fromTheStart());
    const std::vector<int16_t> heard = drain(*looping, size_t(2 * kRate));
    // Exact because 2 * kRate is 120 batches of 735 frames. A single short batch would change the
    // total.
    ASSERT_EQ(heard.size(), size_t(4 * kRate));
    std::vector<int16_t> expected(samples.begin() + long(2 * from), samples.end());
    expected.insert(expected.end(), samples.begin(), samples.begin() + long(heard.size() - expected.size()));
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(looping->exhausted());

    // The start is counted from 0, so the clip's own frame count is already one past its last
    // frame.
    EXPECT_FALSE(PcmStream::open(path, layout, 3 * kRate, false, kRate, 2)) << "past the end";
}

TEST_F(Streams, AFileShorterThanItsLayoutSaysEndsWhereItEnds) {
    Wav wav;
    wav.data = asBytes(counting(1000, 2));
    const std::string path = write("short.wav", wav.bytes());
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(WavLayout::read(path, layout, error));
    layout.frames = 5000;  // as a file cut short after loading would be
    auto once = PcmStream::open(path, layout, 0, false, kRate, 2);
    ASSERT_TRUE(once);
    // 1000 frames of two samples, although the layout promises 5000: the stream must notice the
    // end of the file itself.
    EXPECT_EQ(drain(*once, 5000).size(), 2000u);
    EXPECT_TRUE(once->exhausted());
    auto looping = PcmStream::open(path, layout, 0, true, kRate, 2);
    ASSERT_TRUE(looping);
    const std::vector<int16_t> heard = drain(*looping, 2500);
    ASSERT_GE(heard.size(), 5000u);
    // Sample 2000 is the left side of frame 1000, the first frame the file lacks, so the count has
    // to begin again at 0 and 1.
    EXPECT_EQ(heard[2000], 0) << "round to the start";
    EXPECT_EQ(heard[2001], 1);
}

TEST_F(Streams, ASoundInAnotherFormatIsConvertedToTheDevicesAsItIsRead) {
    Wav wav;
    wav.bits = 8, wav.channels = 1, wav.rate = kRate / 2;
    // 8-bit samples are unsigned around 0x80: 0xC0 is 64 above the middle, and 64 * 256 gives the
    // 16384 expected below.
    wav.data.assign(size_t(kRate), 0xC0);  // two seconds of a steady half level
    const std::string path = write("old.wav", wav.bytes());
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(WavLayout::read(path, layout, error));
    auto s = PcmStream::open(path, layout, 0, false, kRate, 2);
    ASSERT_TRUE(s);
    const std::vector<int16_t> heard = drain(*s, size_t(10 * kRate));
    // Twice the frames, two sides each; SDL's resampler keeps back its last few milliseconds.
    EXPECT_NEAR(double(heard.size()) / 2, 2.0 * kRate, kRate / 20.0);
    ASSERT_GT(heard.size(), size_t(kRate));
    // An even index, so the left side of frame 22050: half a second in, well away from the
    // resampler's edges. The next sample is the right side.
    EXPECT_NEAR(heard[size_t(kRate)], 16384, 200);
    EXPECT_NEAR(heard[size_t(kRate) + 1], 16384, 200);
    EXPECT_TRUE(s->exhausted());
}

// Two mixers, one hearing the sound decoded whole and one hearing it streamed: the same output,
// buffer for buffer, through a start, a pause, a resume and a stop.
TEST_F(Streams, TheMixerHearsAStreamAsTheSoundDecodedWhole) {
    Wav wav;
    std::vector<int16_t> samples;
    // The sides are one radian apart, so swapped channels would not compare equal.
    for (int f = 0; f < 3 * kRate; ++f)
        for (int c = 0; c < 2; ++c) samples.push_back(int16_t(8000 * std::sin(f * 0.01 + c)));
    wav.data = asBytes(samples);
    const std::string path = write("tone.wav", wav.bytes());
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(WavLayout::read(path, layout, error));
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = 2;
    pcm->samples = samples;

    Mixer whole(kRate, 2), streamed(kRate, 2);
    const Mixer::VoiceId a = whole.start(pcm, 0, true, 0.8f);
    auto stream = PcmStream::open(path, layout, 0, true, kRate, 2);
    ASSERT_TRUE(stream);
    const Mixer::VoiceId b = streamed.start(stream, 0.8f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    std::vector<int16_t> outA(2048), outB(2048);
    // About 130 of the 200 buffers sound, 133120 frames against the clip's 132300, so the loop's
    // seam falls just before the stop and is compared too.
    for (int buffer = 0; buffer < 200; ++buffer) {
        if (buffer == 40) whole.pause(a), streamed.pause(b);
        if (buffer == 60) whole.resume(a), streamed.resume(b);
        if (buffer == 150) whole.stop(a), streamed.stop(b);
        // Both buffers start silent, so that nothing left from the last round can count as output.
        std::fill(outA.begin(), outA.end(), 0);
        std::fill(outB.begin(), outB.end(), 0);
        whole.mix(outA.data(), 1024);
        streamed.mix(outB.data(), 1024);
        ASSERT_EQ(outA, outB) << "buffer " << buffer;
        // Done by hand once a buffer, as no game frame runs here; the test keeps its own pointer
        // to the stream for this.
        stream->topUp();
    }
    EXPECT_EQ(streamed.sounding(), 0u);
}

TEST_F(Streams, LongClipsStreamAndShortOnesAreDecodedWhenADeviceOpens) {
    Wav longOne;
    longOne.data = asBytes(counting(6 * kRate, 2));
    Wav shortOne;
    shortOne.data = asBytes(counting(kRate / 2, 2));
    const auto music = AudioClip::load(write("music.wav", longOne.bytes()));
    const auto click = AudioClip::load(write("click.wav", shortOne.bytes()));
    ASSERT_TRUE(music && click);
    EXPECT_TRUE(music->streams());
    EXPECT_FALSE(click->streams());
    // Counts frames, not single values: six seconds of stereo is 6 * kRate.
    EXPECT_EQ(music->samples(), 6 * kRate);
    EXPECT_EQ(click->pcm(), nullptr) << "nothing to decode for without a device";
    EXPECT_EQ(music->openStream(0, true), nullptr);
    {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied because setenv may invalidate the pointer that getenv returned.
        const std::string before = driver ? driver : "";
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Runtime rt;
        Log::setQuiet(true);
        installStages(rt, {.sound = true});  // the dummy driver's device
        // The variable matters only while the device is being opened, so it is put back at once,
        // or removed if it was not set.
        if (driver) ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
        Log::setQuiet(false);
        // The clip was loaded before there was a device, and the same object has its samples now.
        ASSERT_NE(click->pcm(), nullptr);
        EXPECT_EQ(click->pcm()->frames(), size_t(kRate / 2));
        EXPECT_EQ(music->pcm(), nullptr) << "a long clip is never decoded whole";
        EXPECT_NE(music->openStream(0, true), nullptr);
    }
}

}  // namespace
