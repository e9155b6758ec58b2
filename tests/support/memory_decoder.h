// memory_decoder.h - a StreamDecoder over 16-bit frames in memory, for tests of what plays
// streams (the mixer, the rate changes, the music's files), and a reader of a whole stream.
#pragma once

#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ll {

// Gives at most `most` frames a read (as a real decoder gives a packet at a time); once `breakAt`
// frames have been read, every read fails (-1).
class MemoryDecoder final : public StreamDecoder {
public:
    MemoryDecoder(std::vector<int16_t> samples, int channels, int most = INT_MAX, size_t breakAt = SIZE_MAX)
        : m_samples(std::move(samples)), m_channels(size_t(channels)), m_most(most), m_breakAt(breakAt) {}
    int read(int16_t* out, int frames) override {
        if (m_at >= m_breakAt) return -1;
        const size_t n = std::min({size_t(frames), size_t(m_most), m_samples.size() / m_channels - m_at});
        std::copy_n(m_samples.begin() + std::ptrdiff_t(m_at * m_channels), n * m_channels, out);
        m_at += n;
        return int(n);
    }
    bool rewind() override {
        m_at = 0;
        return true;
    }

private:
    std::vector<int16_t> m_samples;
    size_t m_channels;
    int m_most;
    size_t m_breakAt;
    size_t m_at = 0;
};

// Every frame of `stream` (of `channels` channels) to its end, in reads of `chunk` frames; with
// `passes` above 1, rewound at each end and read on.
inline std::vector<int16_t> readStream(StreamDecoder& stream, int channels, int chunk = 4096, int passes = 1) {
    std::vector<int16_t> out, buffer(size_t(chunk) * size_t(channels));
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0) {
            EXPECT_TRUE(stream.rewind());
        }
        for (int got; (got = stream.read(buffer.data(), chunk)) > 0;)
            out.insert(out.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(size_t(got) * size_t(channels)));
    }
    return out;
}

}  // namespace ll
