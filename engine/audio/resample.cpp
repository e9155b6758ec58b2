// resample.cpp - the windowed-sinc resampler.
// Depends on: resample.h.
#include "engine/audio/resample.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace ll {
namespace {

constexpr int kZeroCrossings = 16;

double sinc(double x) {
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
    const double cutoff = std::min(1.0, ratio);
    const double halfWidth = kZeroCrossings / cutoff;
    const long inFrames = long(sound.frames());
    const size_t channels = size_t(sound.channels);
    const size_t outFrames = size_t(std::llround(double(inFrames) * ratio));

    SoundData out{rate, sound.channels, std::vector<float>(outFrames * channels, 0.0f)};
    std::vector<double> acc(channels);
    for (size_t j = 0; j < outFrames; ++j) {
        const double t = double(j) / ratio;
        const long first = std::max(0L, long(std::ceil(t - halfWidth)));
        const long last = std::min(inFrames - 1, long(std::floor(t + halfWidth)));
        std::fill(acc.begin(), acc.end(), 0.0);
        for (long k = first; k <= last; ++k) {
            const double x = t - double(k);
            const double w = cutoff * sinc(cutoff * x) * blackman(x / halfWidth);
            for (size_t c = 0; c < channels; ++c) acc[c] += w * sound.samples[size_t(k) * channels + c];
        }
        for (size_t c = 0; c < channels; ++c) out.samples[j * channels + c] = float(acc[c]);
    }
    return out;
}

namespace {

class LinearRateStream final : public StreamDecoder {
public:
    LinearRateStream(std::unique_ptr<StreamDecoder> in, int channels, int inRate, int outRate)
        : m_in(std::move(in)), m_channels(size_t(channels)), m_step(double(inRate) / double(outRate)),
          m_buffer((kChunk + 2) * size_t(channels)) {}

    int read(int16_t* out, int frames) override {
        int written = 0;
        while (written < frames) {
            const size_t i = size_t(m_pos);
            if (i + 1 >= m_frames) {
                const int got = refill();
                if (got < 0) return -1;
                if (got == 0) break;
                continue;
            }
            const double f = m_pos - double(i);
            for (size_t c = 0; c < m_channels; ++c) {
                const double a = m_buffer[i * m_channels + c], b = m_buffer[(i + 1) * m_channels + c];
                out[size_t(written) * m_channels + c] = int16_t(std::lround(a + (b - a) * f));
            }
            ++written;
            m_pos += m_step;
        }
        return written;
    }

    bool rewind() override {
        m_frames = 0;
        m_pos = 0;
        m_ended = false;
        return m_in->rewind();
    }

private:
    static constexpr size_t kChunk = 1024;

    // Keeps the frame the position is on, reads more after it; the frames read (the silent one
    // after the end counts), 0 at the end, -1 when broken.
    int refill() {
        const size_t keep = std::min(size_t(m_pos), m_frames);
        std::copy(m_buffer.begin() + long(keep * m_channels), m_buffer.begin() + long(m_frames * m_channels), m_buffer.begin());
        m_frames -= keep;
        m_pos -= double(keep);
        if (m_ended) return 0;
        const int got = m_in->read(m_buffer.data() + m_frames * m_channels, int(kChunk));
        if (got < 0) return -1;
        if (got == 0) {
            std::fill_n(m_buffer.begin() + long(m_frames * m_channels), m_channels, int16_t(0));
            ++m_frames;
            m_ended = true;
            return 1;
        }
        m_frames += size_t(got);
        return got;
    }

    std::unique_ptr<StreamDecoder> m_in;
    size_t m_channels;
    double m_step;
    std::vector<int16_t> m_buffer;
    size_t m_frames = 0;  // frames in the buffer
    double m_pos = 0;     // the next output frame's place in the buffer, in input frames
    bool m_ended = false;
};

}  // namespace

std::unique_ptr<StreamDecoder> resampledStream(std::unique_ptr<StreamDecoder> in, int channels, int inRate, int outRate) {
    assert(inRate > 0 && outRate > 0 && (channels == 1 || channels == 2));
    return std::make_unique<LinearRateStream>(std::move(in), channels, inRate, outRate);
}

}  // namespace ll
