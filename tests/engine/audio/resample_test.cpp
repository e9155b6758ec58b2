// resample_test.cpp - rate changes keep pitch, level and length, and drop what the new rate
// cannot carry instead of folding it back as aliasing; the streamed doubling of the rate keeps
// the input's frames, adds true frames between them, and loops without a seam.
#include "engine/audio/resample.h"

#include "tests/support/memory_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace ll {
namespace {

SoundData sine(int rate, int channels, double hz, double seconds) {
    SoundData s{rate, channels, {}};
    const size_t frames = size_t(seconds * rate);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.samples.push_back(float((c == 0 ? 0.5 : -0.25) *
                                      std::sin(2 * std::numbers::pi * hz * double(i) / rate)));
    return s;
}

// Amplitude of the `hz` component of one channel, measured away from the edges.
double amplitudeAt(const SoundData& s, int channel, double hz) {
    const size_t frames = s.frames();
    const size_t from = frames / 4;
    const size_t to = frames - frames / 4;
    double re = 0;
    double im = 0;
    for (size_t i = from; i < to; ++i) {
        const double phase = 2 * std::numbers::pi * hz * double(i) / s.rate;
        const double x = s.samples[i * size_t(s.channels) + size_t(channel)];
        re += x * std::cos(phase);
        im += x * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / double(to - from);
}

TEST(Resample, KeepsPitchLevelAndLength) {
    struct Case {
        int from;
        int to;
        double hz;
    };
    for (Case c : {Case{22050, 44100, 1000}, Case{48000, 44100, 5000}, Case{8000, 44100, 440},
                   Case{96000, 44100, 12000}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.hz << " Hz");
        SoundData in = sine(c.from, 2, c.hz, 0.2);
        SoundData out = resample(in, c.to);
        EXPECT_EQ(out.rate, c.to);
        EXPECT_EQ(out.channels, 2);
        EXPECT_EQ(out.frames(), size_t(std::llround(double(in.frames()) * c.to / c.from)));
        EXPECT_NEAR(amplitudeAt(out, 0, c.hz), 0.5, 0.01);
        EXPECT_NEAR(amplitudeAt(out, 1, c.hz), 0.25, 0.005);
        // Away from the edges the result is the same tone sampled at the new rate.
        SoundData ideal = sine(c.to, 2, c.hz, 0.2);
        double worst = 0;
        for (size_t i = out.samples.size() / 4; i < out.samples.size() * 3 / 4; ++i)
            worst = std::max(worst, double(std::abs(out.samples[i] - ideal.samples[i])));
        EXPECT_LT(worst, 0.002);
    }
}

TEST(Resample, ContentAboveTheNewNyquistIsRemovedNotFolded) {
    // 30 kHz would fold to 14.1 kHz at 44100 Hz.
    SoundData out = resample(sine(96000, 1, 30000, 0.2), 44100);
    EXPECT_LT(amplitudeAt(out, 0, 44100 - 30000), 0.005);
}

TEST(Resample, SameRateIsUnchanged) {
    SoundData in = sine(44100, 1, 440, 0.01);
    EXPECT_EQ(resample(in, 44100).samples, in.samples);
}

std::vector<int16_t> sixteenBit(const SoundData& s) {
    std::vector<int16_t> out;
    for (float v : s.samples) out.push_back(int16_t(std::lround(v * 32767.0f)));
    return out;
}

SoundData toFloat(const std::vector<int16_t>& samples, int rate, int channels) {
    SoundData s{rate, channels, {}};
    for (int16_t v : samples) s.samples.push_back(float(v) / 32767.0f);
    return s;
}

std::vector<int16_t> doubled(const std::vector<int16_t>& samples, int channels, int chunk, int passes = 1) {
    auto stream = doubledRateStream(std::make_unique<MemoryDecoder>(samples, channels, 333), channels);
    return readStream(*stream, channels, chunk, passes);
}

TEST(DoubledRateStream, KeepsEachFrameAndAddsTheTrueOneHalfWay) {
    struct Case {
        double hz;
        double worst;  // the largest difference from the tone sampled at 44100 Hz, of 0.5
    };
    for (Case c : {Case{440, 0.0005}, Case{4000, 0.0005}, Case{9000, 0.01}}) {
        const SoundData tone = sine(22050, 2, c.hz, 0.2);
        const std::vector<int16_t> in = sixteenBit(tone);
        const size_t frames = in.size() / 2;
        for (int chunk : {1, 7, 1000, 16384}) {
            SCOPED_TRACE(testing::Message() << c.hz << " Hz in reads of " << chunk);
            const std::vector<int16_t> out = doubled(in, 2, chunk);
            ASSERT_EQ(out.size(), 2 * in.size()) << "twice the frames";
            for (size_t i = 0; i < frames; ++i)
                for (size_t ch = 0; ch < 2; ++ch) ASSERT_EQ(out[4 * i + ch], in[2 * i + ch]) << "frame " << i;
            const SoundData at44 = toFloat(out, 44100, 2);
            EXPECT_NEAR(amplitudeAt(at44, 0, c.hz), 0.5, 0.005);
            EXPECT_NEAR(amplitudeAt(at44, 1, c.hz), 0.25, 0.0025);
            const SoundData ideal = sine(44100, 2, c.hz, 0.4);
            double worst = 0;
            for (size_t i = at44.samples.size() / 4; i < at44.samples.size() * 3 / 4; ++i)
                worst = std::max(worst, double(std::abs(at44.samples[i] - ideal.samples[i])));
            EXPECT_LT(worst, c.worst);
        }
    }
}

TEST(DoubledRateStream, LeavesNoImageAboveTheInputsNyquist) {
    // Doubling the rate mirrors a tone at f to 22050 - f; the filter takes that away.
    for (double hz : {2000.0, 8000.0, 9500.0}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        const SoundData out = toFloat(doubled(sixteenBit(sine(22050, 1, hz, 0.2)), 1, 4096), 44100, 1);
        EXPECT_LT(amplitudeAt(out, 0, 22050 - hz), 0.5 * 0.001) << "at least 60 dB down";
    }
}

// A loop played by rewinding at its end is the sound played twice over, to the bit: its last
// frames look ahead into its first, the second pass's first frames back into the first's last.
TEST(DoubledRateStream, ALoopIsTheSoundTwiceOverWithoutASeam) {
    // A chord whose end does not meet its start: a seam would show.
    SoundData loop = sine(22050, 2, 700, 0.1);
    const SoundData other = sine(22050, 2, 1900, 0.1);
    for (size_t i = 0; i < loop.samples.size(); ++i) loop.samples[i] = 0.6f * loop.samples[i] + 0.4f * other.samples[i];
    const std::vector<int16_t> once = sixteenBit(loop);
    std::vector<int16_t> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    for (int chunk : {1, 333, 8192}) {
        SCOPED_TRACE(testing::Message() << "reads of " << chunk);
        EXPECT_EQ(doubled(once, 2, chunk, 2), doubled(twice, 2, chunk));
    }
}

TEST(DoubledRateStream, EdgeCases) {
    const std::vector<int16_t> tone = sixteenBit(sine(22050, 1, 300, 0.05));
    {
        SCOPED_TRACE("a rewind part of the way through starts afresh");
        auto stream = doubledRateStream(std::make_unique<MemoryDecoder>(tone, 1), 1);
        std::vector<int16_t> some(501);
        ASSERT_EQ(stream->read(some.data(), 501), 501);
        ASSERT_TRUE(stream->rewind());
        EXPECT_EQ(readStream(*stream, 1, 256), doubled(tone, 1, 256));
    }
    {
        SCOPED_TRACE("sounds shorter than the filter, and none");
        for (size_t frames : {size_t(0), size_t(1), size_t(5)}) {
            const std::vector<int16_t> few(tone.begin(), tone.begin() + std::ptrdiff_t(frames));
            const std::vector<int16_t> out = doubled(few, 1, 64);
            ASSERT_EQ(out.size(), 2 * frames);
            for (size_t i = 0; i < frames; ++i) EXPECT_EQ(out[2 * i], few[i]);
        }
    }
    {
        SCOPED_TRACE("a broken input reads as broken, and stays so");
        auto stream = doubledRateStream(std::make_unique<MemoryDecoder>(tone, 1, 333, 700), 1);
        std::vector<int16_t> out(4096);
        EXPECT_EQ(stream->read(out.data(), 4096), -1);
        EXPECT_EQ(stream->read(out.data(), 4096), -1);
    }
    {
        SCOPED_TRACE("full scale stays within 16 bits");
        std::vector<int16_t> square;
        for (int i = 0; i < 2000; ++i) square.push_back(i / 11 % 2 ? int16_t(32767) : int16_t(-32768));
        const std::vector<int16_t> out = doubled(square, 1, 512);
        ASSERT_EQ(out.size(), 4000u);
        EXPECT_NE(std::count(out.begin(), out.end(), int16_t(32767)), 0) << "the overshoot is clipped";
    }
}

}  // namespace
}  // namespace ll
