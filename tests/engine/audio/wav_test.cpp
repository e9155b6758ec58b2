// wav_test.cpp - the WAV reader and writer: round trips, odd but valid files, and refusals of
// broken or cut-off ones with exactly one log line that names the file.
#include "engine/audio/wav.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace ll {
namespace {

// 977 is odd, so i * 977 % 65536 takes all 65536 values once before it repeats. The results are n
// / 32768, from -1.0 up to 32767 / 32768, which a float holds exactly, so tests can compare
// samples with plain equality.
SoundData ramp(int rate, int channels, size_t frames) {
    SoundData s{rate, channels, {}};
    for (size_t i = 0; i < frames * size_t(channels); ++i)
        s.samples.push_back(float(int(i * 977 % 65536) - 32768) / 32768.0f);
    return s;
}

// Overwrites two bytes in place, low byte first as WAV stores them: 0xFFFE becomes FE FF. The
// vector must already reach at + 1, since nothing here grows it.
void putU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v & 0xFF);
    b[at + 1] = uint8_t(v >> 8);
}

std::string tempPath(const std::string& name) {
    return (std::filesystem::path(testing::TempDir()) / name).string();
}

TEST(Wav, RoundTripIsExactForEvery16BitValue) {
    struct Case {
        int rate;
        int channels;
    };
    for (Case c : {Case{44100, 1}, Case{44100, 2}, Case{22050, 1}, Case{48000, 2}, Case{8000, 2}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        // 70000 samples per channel exceed the 65536 that ramp needs to hit every value, even in
        // mono.
        SoundData in = ramp(c.rate, c.channels, 70000);
        std::vector<uint8_t> bytes = encodeWav(in);
        // 44 is the 12-byte RIFF header, the 24-byte fmt chunk and the 8-byte data chunk header.
        EXPECT_EQ(bytes.size(), 44 + in.samples.size() * 2);
        std::optional<SoundData> out = decodeWav(bytes, "ramp");
        ASSERT_TRUE(out);
        EXPECT_EQ(out->rate, c.rate);
        EXPECT_EQ(out->channels, c.channels);
        EXPECT_EQ(out->samples, in.samples);
    }
}

TEST(Wav, WriteAndReadAFile) {
    SoundData in = ramp(44100, 2, 1000);
    const std::string path = tempPath("wav_test_file.wav");
    ASSERT_TRUE(writeWav(path, in));
    std::optional<SoundData> out = readWav(path);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->samples, in.samples);
    EXPECT_EQ(out->frames(), 1000u);
    EXPECT_DOUBLE_EQ(out->seconds(), 1000.0 / 44100.0);
    std::remove(path.c_str());
}

// At a scale of 32768, 1.0 lies one step above the largest 16-bit value, so it comes back as 32767
// / 32768, while -1.0 fits exactly. 0.49 and 0.51 of a step show rounding to the nearest value,
// and NaN has to become silence.
TEST(Wav, OutOfRangeSamplesAreClampedAndRounded) {
    SoundData in{44100, 1, {2.0f, -3.0f, 1.0f, -1.0f, 0.49f / 32768.0f, 0.51f / 32768.0f,
                              std::numeric_limits<float>::quiet_NaN()}};;
    std::optional<SoundData> out = decodeWav(encodeWav(in), "clamp");
    ASSERT_TRUE(out);
    const std::vector<float> expected{32767.0f / 32768.0f, -1.0f, 32767.0f / 32768.0f, -1.0f,
                                      0.0f, 1.0f / 32768.0f, 0.0f};
    EXPECT_EQ(out->samples, expected);
}

TEST(Wav, SkipsUnknownChunksWithTheirPaddingAndReadsExtensibleFormat) {
    SoundData in = ramp(32000, 2, 10);
    std::vector<uint8_t> bytes = encodeWav(in);
    // A 3-byte "LIST" chunk (padded to 4) between the fmt and the data chunk.
    const std::vector<uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts. The size field says 3 but the chunk takes up 4
    // bytes, so a reader that forgets the pad byte looks for the next chunk one byte too early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    // The same format said the extensible way: a 40-byte fmt chunk with the PCM sub-format.
    std::vector<uint8_t> ext(bytes.begin(), bytes.begin() + 36);
    ext[16] = 40;
    putU16(ext, 20, 0xFFFE);
    // The fmt body grows from 16 to 40 bytes, hence 24 more. The fields left at zero must not make
    // the reader refuse the file.
    std::vector<uint8_t> extension(24, 0);
    extension[0] = 22;     // size of the extension
    extension[8] = 1;      // PCM sub-format GUID starts with 1
    ext.insert(ext.end(), extension.begin(), extension.end());
    ext.insert(ext.end(), bytes.begin() + 36, bytes.end());

    for (const std::vector<uint8_t>* file : {&bytes, &ext}) {
        std::optional<SoundData> out = decodeWav(*file, "chunks");
        ASSERT_TRUE(out);
        EXPECT_EQ(out->rate, 32000);
        EXPECT_EQ(out->samples, in.samples);
    }
}

TEST(Wav, BrokenInputIsRefusedWithOneLineNamingIt) {
    const std::vector<uint8_t> good = encodeWav(ramp(44100, 1, 100));
    // Edits a fresh copy, so cases stay independent. Offsets in the plain header: 20 format, 22
    // channels, 24 rate, 32 block size, 34 bits per sample, 40 data size. Rate and data size are
    // 32 bits wide, so their cases patch the upper half too: 200000 is 3392 at 24 and 3 at 26.
    auto edited = [&](size_t at, uint16_t value) {
        std::vector<uint8_t> b = good;
        putU16(b, at, value);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The reason is matched as a substring. An edit can put other fields out of step, such as
    // three channels with a block size still made for one, and the single log line must still give
    // the listed reason.
    const std::vector<Case> cases{
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), "no fmt chunk"},
        {"cut inside fmt", std::vector<uint8_t>(good.begin(), good.begin() + 30), "fmt chunk"},
        {"cut inside data", std::vector<uint8_t>(good.begin(), good.end() - 1), "truncated"},
        {"no data", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {"float samples", edited(20, 3), "not PCM"},
        {"8-bit samples", edited(34, 8), "16-bit"},
        {"three channels", edited(22, 3), "mono and stereo"},
        {"zero rate", [&] { auto b = edited(24, 0); putU16(b, 26, 0); return b; }(), "rate"},
        {"bad block size", edited(32, 7), "block"},
        // Rates and lengths no sound asset has: a 1 Hz sound would take minutes to resample.
        {"1 Hz", [&] { auto b = edited(24, 1); putU16(b, 26, 0); return b; }(), "sample rate of 1 Hz"},
        {"200 kHz", [&] { auto b = edited(24, 200000 & 0xFFFF); putU16(b, 26, 200000 >> 16); return b; }(),
         "sample rate of 200000 Hz"},
        {"301 s", encodeWav(ramp(8000, 1, 8000 * 301)), "301 s long"},
        {"huge data size", [&] { auto b = edited(40, 0xFFFF); putU16(b, 42, 0x7FFF); return b; }(),
         "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(decodeWav(c.bytes, "sounds/x.wav"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("sounds/x.wav"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST(Wav, TruncatedOrMissingFileIsRefusedWithOneLine) {
    const std::vector<uint8_t> good = encodeWav(ramp(44100, 2, 5000));
    const std::string path = tempPath("wav_test_truncated.wav");
    {
        // The full file has 44 + 5000 * 2 * 2 = 20044 bytes, so half of it keeps the header whole
        // and ends inside the samples. The enclosing block closes the stream before readWav opens
        // the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size() / 2));
    }
    for (const std::string& p : {path, tempPath("wav_test_missing.wav")}) {
        LogCapture log;
        EXPECT_FALSE(readWav(p));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(p));
    }
    std::remove(path.c_str());
}

// Having no samples is not a failure: the optional still holds a sound, with zero frames.
TEST(Wav, EmptyDataChunkIsAnEmptySound) {
    std::optional<SoundData> out = decodeWav(encodeWav(SoundData{44100, 2, {}}), "empty");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->frames(), 0u);
}

}  // namespace
}  // namespace ll
