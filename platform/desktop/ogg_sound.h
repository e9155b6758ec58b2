// ogg_sound.h - reading Ogg Vorbis sound files (Debian's libvorbisfile) into 16-bit samples,
// the form the desktop's assets ship in.
//
// Only what a sound asset can be is accepted: 1 or 2 channels, a rate of 8000 to 96000 frames a
// second, at most kMaxOggSeconds long, a file of at most kMaxOggBytes. Anything else, a broken or
// cut-short stream, is refused with one log line naming the file; nothing here crashes on bad
// bytes. Chained streams that change their format midway are refused too.
// Long assets (music) are streamed rather than decoded whole: openOggStream() gives a decoder for
// the mixer (engine/audio/mixer.h) over the file's bytes, kept in memory compressed, which turns
// the decoder's float samples into 16-bit ones itself, to the bit what decodeOgg gives.
// Depends on: libvorbisfile, engine/audio/mixer.h (StreamDecoder), engine/core/log.h.
#pragma once

#include "engine/audio/mixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

inline constexpr double kMaxOggSeconds = 300;
inline constexpr size_t kMaxOggBytes = size_t(32) << 20;

// Decoded sound: interleaved 16-bit frames of `channels` channels at `rate` frames a second.
struct Pcm16 {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Decodes the bytes of an Ogg Vorbis file; `name` appears in the log line of a refusal
// ("ogg: NAME: reason").
std::optional<Pcm16> decodeOgg(std::span<const uint8_t> bytes, std::string_view name);
// Reads and decodes the file at `path`; an unreadable or oversized file is refused the same way.
std::optional<Pcm16> readOgg(const std::string& path);

// What an Ogg Vorbis file holds, read from its headers alone.
struct OggInfo {
    int rate = 0;
    int channels = 0;
    size_t frames = 0;
};
// Checks the headers of the file's bytes as decodeOgg does (the same refusals) without decoding.
std::optional<OggInfo> probeOgg(std::span<const uint8_t> bytes, std::string_view name);
// A decoder at the first frame of `bytes` (which it keeps alive); nullptr after one log line when
// decodeOgg would refuse the headers. A stream that turns out broken later reads as -1.
std::unique_ptr<StreamDecoder> openOggStream(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                             std::string_view name);
// The bytes of the file at `path`, refused (one line) when unreadable or oversized.
std::optional<std::vector<uint8_t>> readOggBytes(const std::string& path);

}  // namespace ll
