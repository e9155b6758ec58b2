// resample_test.cpp - rate changes keep pitch, level and length, and drop what the new rate
// cannot carry instead of folding it back as aliasing.
#include "engine/audio/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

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

}  // namespace
}  // namespace ll
