// ogg_sound.cpp - libvorbisfile over bytes in memory, with the checks of ogg_sound.h.
#include "platform/desktop/ogg_sound.h"

#include "engine/services/log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ll {

namespace {

std::optional<Pcm16> refuse(std::string_view name, const std::string& why) {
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

}  // namespace

std::optional<Pcm16> decodeOgg(std::span<const uint8_t> bytes, std::string_view name) {
    Source source{bytes};
    const ov_callbacks callbacks{readSource, seekSource, nullptr, tellSource};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return refuse(name, "not an Ogg Vorbis stream");
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};

    const vorbis_info* info = ov_info(&file, -1);
    if (!info || (info->channels != 1 && info->channels != 2)) return refuse(name, "only mono and stereo are supported");
    if (info->rate < 8000 || info->rate > 96000) return refuse(name, "a sample rate no sound asset has");
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total == OV_EINVAL || double(total) > kMaxOggSeconds * double(info->rate))
        return refuse(name, "longer than any sound asset");

    Pcm16 pcm{int(info->rate), info->channels, {}};
    pcm.samples.reserve(size_t(std::max<ogg_int64_t>(total, 0)) * size_t(pcm.channels));
    const size_t limit = size_t(kMaxOggSeconds * double(info->rate)) * size_t(pcm.channels);
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Little-endian, 16-bit, signed.
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (got < 0) return refuse(name, "the stream is broken");
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != pcm.channels || now->rate != pcm.rate)
            return refuse(name, "the stream changes its format");
        const size_t n = size_t(got) / 2;
        if (pcm.samples.size() + n > limit) return refuse(name, "longer than any sound asset");
        const size_t at = pcm.samples.size();
        pcm.samples.resize(at + n);
        std::memcpy(pcm.samples.data() + at, buffer, n * 2);
    }
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % size_t(pcm.channels));
    if (pcm.samples.empty()) return refuse(name, "no sound in it");
    return pcm;
}

std::optional<Pcm16> readOgg(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return refuse(path, "cannot be read");
    const std::streamoff size = in.tellg();
    if (size < 0 || size_t(size) > kMaxOggBytes) return refuse(path, "larger than any sound asset");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return refuse(path, "cannot be read");
    return decodeOgg(bytes, path);
}

}  // namespace ll
