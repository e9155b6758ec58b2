// resample.cpp - the windowed-sinc resampler.
// Depends on: resample.h.
#include "engine/audio/resample.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace ll {
namespace {

// Changes a sound's frame rate by computing each output frame as a weighted sum of the input
// frames around its position. The weight is a sinc, stretched when the rate goes down, times a
// window that ends the sum after a finite span. Channels share the weights but are summed
// separately.
constexpr int kZeroCrossings = 16;

double sinc(double x) {
    // An output frame that falls exactly on an input frame gives x = 0, where the division below
    // would be 0/0; the limit there is 1.
    if (std::abs(x) < 1e-9) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// The Blackman window on -1..1 (0 at both ends).
double blackman(double u) {
    return 0.42 + 0.5 * std::cos(std::numbers::pi * u) + 0.08 * std::cos(2 * std::numbers::pi * u);
}

}  // namespace

SoundData resample(const SoundData& sound, int rate) {
    assert(rate > 0 && sound.rate > 0 && "resample: rates must be positive");
    if (sound.rate == rate) return sound;

    const double ratio = double(rate) / sound.rate;
    // From 48000 to 24000 the ratio and cutoff are 0.5, so halfWidth is 16 / 0.5 = 32 input frames
    // each side; going up, cutoff stays 1 and halfWidth 16.
    const double cutoff = std::min(1.0, ratio);
    const double halfWidth = kZeroCrossings / cutoff;
    const long inFrames = long(sound.frames());
    const size_t channels = size_t(sound.channels);
    const size_t outFrames = size_t(std::llround(double(inFrames) * ratio));

    SoundData out{rate, sound.channels, std::vector<float>(outFrames * channels, 0.0f)};
    std::vector<double> acc(channels);
    for (size_t j = 0; j < outFrames; ++j) {
        const double t = double(j) / ratio;
        // These limits also keep the window's argument within -1..1; beyond that its cosines would
        // rise again.
        const long first = std::max(0L, long(std::ceil(t - halfWidth)));
        const long last = std::min(inFrames - 1, long(std::floor(t + halfWidth)));
        std::fill(acc.begin(), acc.end(), 0.0);
        for (long k = first; k <= last; ++k) {
            const double x = t - double(k);
            // The stretched sinc covers 1 / cutoff times as many frames, so the factor `cutoff`
            // keeps the loudness level.
            const double w = cutoff * sinc(cutoff * x) * blackman(x / halfWidth);
            for (size_t c = 0; c < channels; ++c) acc[c] += w * sound.samples[size_t(k) * channels + c];
        }
        for (size_t c = 0; c < channels; ++c) out.samples[j * channels + c] = float(acc[c]);
    }
    return out;
}

}  // namespace ll
