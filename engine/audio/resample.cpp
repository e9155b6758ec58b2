// resample.cpp - the windowed-sinc resampler.
// Depends on: resample.h.
#include "engine/audio/resample.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cassert>
#include <cmath>
#include <cstring>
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

// Doubles the rate: see doubledRateStream. The input is kept per channel as floats (the 16-bit
// values exactly), with kSide - 1 frames of history before the next frame to give and at least
// kSide after it; a frame is given with the one half-way to the next once kSide frames after it
// are in.
// Four floats, added and multiplied lane by lane (SIMD where the processor has it; the compilers
// we build with all take this form).
using Float4 = float __attribute__((vector_size(16)));

Float4 load4(const float* from) {
    Float4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

class DoubledRateStream final : public StreamDecoder {
public:
    DoubledRateStream(std::unique_ptr<StreamDecoder> in, int channels)
        : m_in(std::move(in)), m_channels(size_t(channels)), m_read(kBlock * size_t(channels)),
          m_pairs(2 * kCapacity * size_t(channels)), m_half(kCapacity) {
        for (size_t c = 0; c < m_channels; ++c) {
            m_x[c].assign(kCapacity, 0.0f);
            m_head[c].assign(kSide, 0.0f);
        }
        // A Kaiser-windowed sinc, sampled half-way between input frames, the sum of its taps 1.
        const auto bessel0 = [](double x) {
            double sum = 1, term = 1;
            for (int k = 1; k < 40; ++k) {
                term *= (x / (2 * k)) * (x / (2 * k));
                sum += term;
            }
            return sum;
        };
        constexpr double kBeta = 7;
        double total = 0;
        std::array<double, kSide> taps;
        for (size_t j = 0; j < kSide; ++j) {
            const double t = double(j) + 0.5;
            const double u = t / double(kSide);
            taps[j] = std::sin(std::numbers::pi * t) / (std::numbers::pi * t) * bessel0(kBeta * std::sqrt(1 - u * u)) /
                      bessel0(kBeta);
            total += 2 * taps[j];
        }
        for (size_t j = 0; j < kSide; ++j) m_taps[j] = float(taps[j] / total);
        start();
    }

    int read(int16_t* out, int frames) override {
        if (m_broken) return -1;
        int written = 0;
        if (m_hasPending && frames > 0) {
            std::copy_n(m_pending.begin(), m_channels, out);
            m_hasPending = false;
            written = 1;
        }
        while (written < frames) {
            const size_t available = std::min(m_frames - std::min(m_frames, m_next + kSide), m_end - m_next);
            if (available == 0) {
                const int more = refill();
                if (more < 0) {
                    m_broken = true;
                    return -1;
                }
                if (more == 0) break;
                continue;
            }
            const size_t pairs = std::min(available, size_t(frames - written + 1) / 2);
            interpolate(pairs);
            const size_t given = std::min(2 * pairs, size_t(frames - written));
            std::copy_n(m_pairs.begin(), given * m_channels, out + size_t(written) * m_channels);
            if (given < 2 * pairs) {
                std::copy_n(m_pairs.begin() + std::ptrdiff_t(given * m_channels), m_channels, m_pending.begin());
                m_hasPending = true;
            }
            written += int(given);
            m_next += pairs;
        }
        return written;
    }

    bool rewind() override {
        if (m_ended && m_next == m_end && !m_hasPending) {
            // The end of a pass: the next pass follows on the same history, and its first frames
            // replace the padding that stood for them.
            m_frames = m_end;
            m_end = SIZE_MAX;
            m_ended = false;
        } else {
            start();
        }
        m_broken = false;
        return m_in->rewind();
    }

private:
    static constexpr size_t kSide = 16;
    static constexpr size_t kBlock = 1024;
    static constexpr size_t kCapacity = kBlock + 4 * kSide;

    // Silence before the first frame, nothing read yet.
    void start() {
        for (size_t c = 0; c < m_channels; ++c) std::fill_n(m_x[c].begin(), kSide - 1, 0.0f);
        m_frames = kSide - 1;
        m_next = kSide - 1;
        m_end = SIZE_MAX;
        m_ended = false;
        m_hasPending = false;
    }

    // Writes `pairs` pairs of output frames from m_next into m_pairs, interleaved.
    void interpolate(size_t pairs) {
        for (size_t c = 0; c < m_channels; ++c) {
            const float* x = m_x[c].data() + m_next;
            float* half = m_half.data();
            // Eight neighbouring frames at a time, each tap added to all of them at once in two
            // vectors of four, which stay in registers through all the taps.
            size_t i = 0;
            for (; i + 8 <= pairs; i += 8) {
                Float4 low{}, high{};
                for (size_t j = 0; j < kSide; ++j) {
                    const Float4 w = Float4{} + m_taps[j];
                    low += w * (load4(x + i - j) + load4(x + i + 1 + j));
                    high += w * (load4(x + i + 4 - j) + load4(x + i + 5 + j));
                }
                std::memcpy(half + i, &low, sizeof low);
                std::memcpy(half + i + 4, &high, sizeof high);
            }
            for (; i < pairs; ++i) {
                float sum = 0;
                for (size_t j = 0; j < kSide; ++j) sum += m_taps[j] * (x[i - j] + x[i + 1 + j]);
                half[i] = sum;
            }
            int16_t* to = m_pairs.data() + c;
            const size_t stride = 2 * m_channels;
            for (size_t k = 0; k < pairs; ++k) {
                to[k * stride] = int16_t(x[k]);
                const float v = std::clamp(half[k], -32768.0f, 32767.0f);
                to[k * stride + m_channels] = int16_t(v + (v < 0 ? -0.5f : 0.5f));
            }
        }
    }

    // Makes room and reads more input: 1 when there is more to give, 0 at the end, -1 when broken.
    int refill() {
        const size_t from = m_next - (kSide - 1);
        for (size_t c = 0; c < m_channels; ++c)
            std::copy(m_x[c].begin() + std::ptrdiff_t(from), m_x[c].begin() + std::ptrdiff_t(m_frames), m_x[c].begin());
        m_frames -= from;
        m_next -= from;
        if (m_ended) {
            m_end -= from;
            return 0;
        }
        const int got = m_in->read(m_read.data(), int(std::min(kBlock, kCapacity - kSide - m_frames)));
        if (got < 0) return -1;
        if (got > 0) {
            for (size_t i = 0; i < size_t(got); ++i)
                for (size_t c = 0; c < m_channels; ++c) m_x[c][m_frames + i] = float(m_read[i * m_channels + c]);
            // The first frames of the sound, kept for what follows its end.
            for (size_t i = 0; i < size_t(got) && m_headFrames < kSide && !m_headDone; ++i, ++m_headFrames)
                for (size_t c = 0; c < m_channels; ++c) m_head[c][m_headFrames] = float(m_read[i * m_channels + c]);
            m_frames += size_t(got);
            return 1;
        }
        m_headDone = true;
        m_ended = true;
        m_end = m_frames;
        for (size_t c = 0; c < m_channels; ++c) std::copy_n(m_head[c].begin(), kSide, m_x[c].begin() + std::ptrdiff_t(m_frames));
        m_frames += kSide;
        return m_end > m_next ? 1 : 0;
    }

    std::unique_ptr<StreamDecoder> m_in;
    size_t m_channels;
    std::array<float, kSide> m_taps{};
    std::vector<float> m_x[2];     // the input, per channel
    std::vector<float> m_head[2];  // the sound's first kSide frames (zeros past a shorter sound)
    std::vector<int16_t> m_read;   // one read of the input, interleaved
    std::vector<int16_t> m_pairs;  // output frames made, interleaved
    std::vector<float> m_half;     // one channel's half-way samples
    std::array<int16_t, 2> m_pending{};  // the second frame of a pair a read had no room for
    bool m_hasPending = false;
    size_t m_headFrames = 0;
    bool m_headDone = false;
    size_t m_frames = 0;       // input frames in m_x
    size_t m_next = 0;         // the next input frame to give
    size_t m_end = SIZE_MAX;   // once the input has ended: where its frames end (the head after)
    bool m_ended = false;
    bool m_broken = false;
};

}  // namespace

std::unique_ptr<StreamDecoder> resampledStream(std::unique_ptr<StreamDecoder> in, int channels, int inRate, int outRate) {
    assert(inRate > 0 && outRate > 0 && (channels == 1 || channels == 2));
    return std::make_unique<LinearRateStream>(std::move(in), channels, inRate, outRate);
}

std::unique_ptr<StreamDecoder> doubledRateStream(std::unique_ptr<StreamDecoder> in, int channels) {
    assert(channels == 1 || channels == 2);
    return std::make_unique<DoubledRateStream>(std::move(in), channels);
}

}  // namespace ll
