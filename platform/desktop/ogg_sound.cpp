// ogg_sound.cpp - libvorbisfile over bytes in memory, with the checks of ogg_sound.h.
#include "platform/desktop/ogg_sound.h"

#include "engine/core/log.h"

#include <vorbis/vorbisfile.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace ll {

namespace {

std::nullopt_t refuse(std::string_view name, const std::string& why) {
    logLine("ogg: " + std::string(name) + ": " + why);
    return std::nullopt;
}

// The bytes libvorbisfile reads from, with its read position.
struct Source {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

size_t readSource(void* to, size_t size, size_t count, void* source) {
    auto& s = *static_cast<Source*>(source);
    const size_t n = std::min(size * count, s.bytes.size() - s.at);
    if (n == 0) return 0;  // an empty file has no data() to copy from
    std::memcpy(to, s.bytes.data() + s.at, n);
    s.at += n;
    return size > 0 ? n / size : 0;
}

int seekSource(void* source, ogg_int64_t offset, int whence) {
    auto& s = *static_cast<Source*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s.at) : ogg_int64_t(s.bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(s.bytes.size())) return -1;
    s.at = size_t(to);
    return 0;
}

long tellSource(void* source) { return long(static_cast<Source*>(source)->at); }


// An open libvorbisfile stream over bytes in memory whose format passed the checks of
// ogg_sound.h. Not movable: libvorbisfile keeps a pointer to `source`.
class OggReader {
public:
    OggReader(std::span<const uint8_t> bytes, std::string_view name) : m_source{bytes}, m_name(name) {}
    ~OggReader() {
        if (m_open) ov_clear(&m_file);
    }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    // Opens the stream and checks its format; false after one log line.
    bool open() {
        const ov_callbacks callbacks{readSource, seekSource, nullptr, tellSource};
        if (ov_open_callbacks(&m_source, &m_file, nullptr, 0, callbacks) != 0) return fail("not an Ogg Vorbis stream");
        m_open = true;
        const vorbis_info* info = ov_info(&m_file, -1);
        if (!info || (info->channels != 1 && info->channels != 2)) return fail("only mono and stereo are supported");
        if (info->rate < 8000 || info->rate > 96000) return fail("a sample rate no sound asset has");
        const ogg_int64_t total = ov_pcm_total(&m_file, -1);
        if (total == OV_EINVAL || double(total) > kMaxOggSeconds * double(info->rate))
            return fail("longer than any sound asset");
        m_rate = int(info->rate);
        m_channels = info->channels;
        m_frames = size_t(std::max<ogg_int64_t>(total, 0));
        return true;
    }
    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    // The length the stream declares, in frames.
    size_t frames() const { return m_frames; }

    // Decodes up to `count` samples (not frames) into `out`: the samples written, 0 at the end,
    // -1 when the stream is broken or changes its format. Logs nothing.
    long read(int16_t* out, size_t count) {
        for (;;) {
            int section = 0;
            // Little-endian, 16-bit, signed.
            const long got = ov_read(&m_file, reinterpret_cast<char*>(out), int(std::min<size_t>(count, 4096) * 2), 0, 2, 1, &section);
            if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
            if (got < 0) return -1;
            const vorbis_info* now = ov_info(&m_file, section);
            if (!now || now->channels != m_channels || now->rate != m_rate) return -1;
            return got / 2;
        }
    }
    // Decodes up to `frames` frames into `out` (interleaved), the same samples as read() gives:
    // the frames written, 0 at the end, -1 when the stream is broken or changes its format.
    // Converts the decoder's float samples itself, eight frames at a time where the processor
    // has SSE2: libvorbisfile's ov_read converts one sample at a time, a fifteenth of the
    // music's decoding. (Loading an effect, once, keeps to ov_read.)
    int readFrames(int16_t* out, int frames) {
#if defined(__SSE2__)
        for (;;) {
            float** pcm = nullptr;
            int section = 0;
            const long got = ov_read_float(&m_file, &pcm, std::max(0, frames), &section);
            if (got == OV_HOLE) continue;
            if (got < 0) return -1;
            const vorbis_info* now = ov_info(&m_file, section);
            if (!now || now->channels != m_channels || now->rate != m_rate) return -1;
            toSixteenBit(pcm, int(got), out);
            return int(got);
        }
#else
        const long got = read(out, size_t(std::max(0, frames)) * size_t(m_channels));
        return got < 0 ? -1 : int(got / m_channels);
#endif
    }
    // Back to the first frame, sample-exactly.
    bool rewind() { return ov_pcm_seek(&m_file, 0) == 0; }

    bool fail(const std::string& why) {
        refuse(m_name, why);
        return false;
    }

private:
#if defined(__SSE2__)
    // Interleaves `frames` frames of the decoder's channels into 16-bit samples as ov_read does:
    // each sample times 32768, rounded to the nearest (even on a tie) under the processor's
    // default rounding, out-of-range values clipped to -32768..32767 (and a value beyond the
    // 32-bit range, which the conversion turns into INT_MIN, to -32768, as there).
    void toSixteenBit(float* const* pcm, int frames, int16_t* out) const {
        const __m128 scale = _mm_set1_ps(32768.0f);
        const auto eight = [&](const float* from) {
            return _mm_packs_epi32(_mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(from), scale)),
                                   _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(from + 4), scale)));
        };
        const size_t channels = size_t(m_channels);
        int i = 0;
        for (; i + 8 <= frames; i += 8) {
            int16_t* to = out + size_t(i) * channels;
            const __m128i left = eight(pcm[0] + i);
            if (channels == 1) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), left);
                continue;
            }
            const __m128i right = eight(pcm[1] + i);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(left, right));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi16(left, right));
        }
        for (; i < frames; ++i)
            for (size_t c = 0; c < channels; ++c) {
                const int v = _mm_cvtss_si32(_mm_set_ss(pcm[c][i] * 32768.0f));
                out[size_t(i) * channels + c] = int16_t(std::clamp(v, -32768, 32767));
            }
    }
#endif

    Source m_source;
    std::string m_name;
    OggVorbis_File m_file{};
    bool m_open = false;
    int m_rate = 0;
    int m_channels = 0;
    size_t m_frames = 0;
};

// A streamed asset's decoder: reads whole frames from the file's bytes, shared by every
// playback of the asset.
class OggStream final : public StreamDecoder {
public:
    OggStream(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string_view name)
        : m_bytes(std::move(bytes)), m_reader(*m_bytes, name) {}
    bool open() { return m_reader.open(); }

    int read(int16_t* out, int frames) override {
        const size_t channels = size_t(m_reader.channels());
        int have = 0;
        // A read stops at the end of a packet: fill up to `frames`.
        while (have < frames) {
            const int got = m_reader.readFrames(out + size_t(have) * channels, frames - have);
            if (got < 0) return -1;
            if (got == 0) break;
            have += got;
        }
        return have;
    }
    bool rewind() override { return m_reader.rewind(); }

private:
    std::shared_ptr<const std::vector<uint8_t>> m_bytes;
    OggReader m_reader;
};

}  // namespace

std::optional<Pcm16> decodeOgg(std::span<const uint8_t> bytes, std::string_view name) {
    OggReader reader(bytes, name);
    if (!reader.open()) return std::nullopt;
    Pcm16 pcm{reader.rate(), reader.channels(), {}};
    pcm.samples.reserve(reader.frames() * size_t(pcm.channels));
    const size_t limit = size_t(kMaxOggSeconds * double(pcm.rate)) * size_t(pcm.channels);
    int16_t buffer[4096];
    for (;;) {
        const long got = reader.read(buffer, std::size(buffer));
        if (got == 0) break;
        if (got < 0) return refuse(name, "the stream is broken or changes its format");
        const size_t n = size_t(got);
        if (pcm.samples.size() + n > limit) return refuse(name, "longer than any sound asset");
        pcm.samples.insert(pcm.samples.end(), buffer, buffer + n);
    }
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % size_t(pcm.channels));
    if (pcm.samples.empty()) return refuse(name, "no sound in it");
    return pcm;
}

std::optional<OggInfo> probeOgg(std::span<const uint8_t> bytes, std::string_view name) {
    OggReader reader(bytes, name);
    if (!reader.open()) return std::nullopt;
    return OggInfo{reader.rate(), reader.channels(), reader.frames()};
}

std::unique_ptr<StreamDecoder> openOggStream(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                             std::string_view name) {
    auto stream = std::make_unique<OggStream>(std::move(bytes), name);
    if (!stream->open()) return nullptr;
    return stream;
}

std::optional<std::vector<uint8_t>> readOggBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return refuse(path, "cannot be read");
    const std::streamoff size = in.tellg();
    if (size < 0 || size_t(size) > kMaxOggBytes) return refuse(path, "larger than any sound asset");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return refuse(path, "cannot be read");
    return bytes;
}

std::optional<Pcm16> readOgg(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = readOggBytes(path);
    if (!bytes) return std::nullopt;
    return decodeOgg(*bytes, path);
}

}  // namespace ll
