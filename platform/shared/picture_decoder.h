// picture_decoder.h - decoding pictures that come from outside (the games feed's pictures) with
// Debian's libpng and libjpeg-turbo, which are maintained for security and fuzzed upstream.
//
// The limits hold before anything the size of the picture is allocated: the size is the one
// the decoder itself reads from the file's header (not a guess from its first bytes), checked
// against the pixel limit before decoding starts, and libjpeg's working memory is capped too.
// Our own built assets are read by engine/core/image.h instead.
// Depends on: engine/core/image.h; libpng and libjpeg (in picture_decoder.cpp only).
#pragma once

#include "engine/core/image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ll {

struct PictureLimits {
    int64_t maxPixels = int64_t(4096) * 4096;
    // Working memory libjpeg may take besides the picture (a progressive JPEG keeps every
    // coefficient): bytes.
    int64_t maxDecoderBytes = int64_t(96) << 20;
    // Scans of a progressive JPEG; real pictures have about ten.
    int maxJpegScans = 100;
};

// A PNG or JPEG file's contents as a premultiplied RGBA image, or nullopt with `why` set to
// the reason (a picture over a limit, broken data, neither format). Logs nothing.
std::optional<Image> decodeOutsidePicture(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why);

}  // namespace ll
