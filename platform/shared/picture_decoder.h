// picture_decoder.h - decoding pictures that come from outside (the games feed's pictures) with
// Debian's libpng and libjpeg-turbo, which are maintained for security and fuzzed upstream.
//
// The limits hold before anything the size of the picture is allocated: the size is the one
// the decoder itself reads from the file's header (not a guess from its first bytes), checked
// against the pixel limit before decoding starts, and libjpeg's working memory is capped too.
// The work a picture costs is bounded as well: reading stops as soon as the picture's rows are
// complete (what follows them - more image data, text, a trailer - is never inflated, so the
// bytes inflated are those of the rows), compressed text and colour profiles are passed over
// unread, and a decode that takes longer than its time limit is given up. The picture is then
// scaled down to the box it is shown in (JPEG by the decoder itself, by whole halvings, the
// rest by averaging), so that what is kept is the size it is drawn at.
// Meant for a worker thread (CurlLoader decodes on its own): it touches nothing shared.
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
    // How long one decode may take (ms of the decoding thread's wall clock): a real picture
    // of the largest size takes well under a second.
    double maxDecodeMs = 3000;
    // The box the picture is shown in (pixels): a larger picture is scaled down to fit inside
    // it, keeping its proportions. 0 leaves that side as it is.
    int fitWidth = 0, fitHeight = 0;
};

// A PNG or JPEG file's contents as a premultiplied RGBA image, or nullopt with `why` set to
// the reason (a picture over a limit, broken data, neither format). Logs nothing.
std::optional<Image> decodeOutsidePicture(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why);

// `image` scaled down to fit inside `width` x `height` pixels with its proportions kept (each
// pixel the average of the premultiplied pixels it covers), or as it is when it fits already
// or a side is 0. Never smaller than 1 x 1.
Image scaledToFit(Image image, int width, int height);

}  // namespace ll
