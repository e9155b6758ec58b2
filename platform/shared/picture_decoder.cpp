// picture_decoder.cpp - PNG through libpng's simplified API, JPEG through libjpeg with its
// errors returned by longjmp.
#include "platform/shared/picture_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>

namespace ll {
namespace {

// Both decoders word a refusal through this. With the default limit, a 5000 x 4000 picture gives
// "the picture is 5000 x 4000 pixels, over the limit of 16777216".
std::string sizeOver(int64_t width, int64_t height, int64_t maxPixels) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over the limit of " +
           std::to_string(maxPixels);
}

// `straight` must hold tightly packed RGBA rows, at least as many bytes as the new image's `rgba`,
// because the loop's length comes from the image and not from the source.
Image premultiplied(const uint8_t* straight, int width, int height) {
    Image img = Image::blank(width, height);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        premultiply({straight[i], straight[i + 1], straight[i + 2], straight[i + 3]}, img.rgba.data() + i);
    return img;
}

std::optional<Image> decodePng(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // The header is read (and checked by libpng) here; nothing of the picture's size yet.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        why = std::string("cannot decode the PNG (") + png.message + ")";
        return std::nullopt;
    }
    // The product is taken in 64 bits, since two 32-bit sides could overflow a narrower type. A
    // picture exactly at the limit passes: 4096 x 4096 does by default, 4097 x 4096 does not.
    if (int64_t(png.width) * int64_t(png.height) > limits.maxPixels) {
        why = sizeOver(png.width, png.height, limits.maxPixels);
        png_image_free(&png);
        return std::nullopt;
    }
    // The format has to be set between the two read calls: the first one fills in the file's own
    // format, and PNG_IMAGE_SIZE works from this field. RGBA takes 4 bytes a pixel, so 4096 x 4096
    // needs 67108864 bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> straight(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without gaps, as premultiplied() expects.
    if (!png_image_finish_read(&png, nullptr, straight.data(), 0, nullptr)) {
        why = std::string("cannot decode the PNG (") + png.message + ")";
        png_image_free(&png);
        return std::nullopt;
    }
    return premultiplied(straight.data(), int(png.width), int(png.height));
}

// libjpeg's error manager, with a way back to the decode call (it must not return).
struct JpegErrors {
    // Must stay the first member: libjpeg hands back only a pointer to the manager, and the
    // callbacks cast it to JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

// Stands in for libjpeg's default error_exit, which would end the whole process. The message is
// formatted before the jump, while the failing state is still there to describe.
[[noreturn]] void jpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

void jpegQuiet(j_common_ptr, int) {}  // warnings of damaged data: the picture still decodes

struct JpegProgress {
    // First for the same reason as in JpegErrors: jpegProgress casts the manager's address back to
    // the whole struct.
    jpeg_progress_mgr manager;
    int maxScans;
};

// A small progressive file can hold a great many scans, each costing a pass over the whole
// picture, which the pixel limit does not bound. With maxScans at 100, reaching scan 101 writes
// the reason and jumps out of the decode.
void jpegProgress(j_common_ptr info) {
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > progress->maxScans) {
        std::snprintf(reinterpret_cast<JpegErrors*>(info->err)->message, JMSG_LENGTH_MAX,
                      "more than %d scans", progress->maxScans);
        std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 2);
    }
}

// Only plain C objects live between setjmp and the longjmps: nothing is left undestroyed.
// The picture goes to malloc'd rows (freed on every way out); the result is built after.
struct JpegRun {
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegProgress progress;
    uint8_t* rgb = nullptr;
    int64_t width = 0, height = 0;
    bool tooLarge = false;
};

bool runJpeg(JpegRun& run, std::span<const uint8_t> bytes, const PictureLimits& limits) {
    // The error manager goes in before anything else, because creating the decompressor can
    // already fail and report through it.
    run.info.err = jpeg_std_error(&run.errors.manager);
    run.errors.manager.error_exit = jpegFailed;
    run.errors.manager.emit_message = jpegQuiet;
    run.errors.message[0] = '\0';
    // Reached a second time, with a nonzero value, when a callback jumps back. `run` lives in the
    // caller, so `rgb` keeps the pointer it had and decodeJpeg can free it.
    if (setjmp(run.errors.back)) {
        jpeg_destroy_decompress(&run.info);
        return false;
    }
    jpeg_create_decompress(&run.info);
    // The memory manager exists only after the create call, which also clears the rest of `info`;
    // the memory cap and the progress hook would be lost or crash if set earlier.
    run.info.mem->max_memory_to_use = long(limits.maxDecoderBytes);
    run.progress.manager.progress_monitor = jpegProgress;
    run.progress.maxScans = limits.maxJpegScans;
    run.info.progress = &run.progress.manager;
    // The source reads straight from `bytes` without a copy, so the span has to outlive the
    // decode.
    jpeg_mem_src(&run.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&run.info, TRUE);
    run.width = run.info.image_width;
    run.height = run.info.image_height;
    // Checked before jpeg_start_decompress, which allocates working buffers according to the
    // picture's size.
    if (run.width * run.height > limits.maxPixels) {
        run.tooLarge = true;
        jpeg_destroy_decompress(&run.info);
        return false;
    }
    // A libjpeg-turbo extension that writes 4 bytes a pixel with alpha 255, so the rows have the
    // same layout as the PNG path's.
    run.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&run.info);
    const size_t stride = size_t(run.width) * 4;
    run.rgb = static_cast<uint8_t*>(std::malloc(stride * size_t(run.height)));
    if (!run.rgb) {
        std::snprintf(run.errors.message, JMSG_LENGTH_MAX, "out of memory");
        jpeg_destroy_decompress(&run.info);
        return false;
    }
    while (run.info.output_scanline < run.info.output_height) {
        // No scaling is asked for, so output_height equals the header's height and the last row
        // ends exactly at the end of the buffer.
        JSAMPROW row = run.rgb + stride * run.info.output_scanline;
        jpeg_read_scanlines(&run.info, &row, 1);
    }
    jpeg_finish_decompress(&run.info);
    jpeg_destroy_decompress(&run.info);
    return true;
}

std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    // The value-initialised run starts zeroed, so destroying `info` is harmless even if creation
    // fails early.
    auto run = std::make_unique<JpegRun>();
    const bool ok = runJpeg(*run, bytes, limits);
    // Takes ownership before `ok` is looked at, so rows from a decode that failed halfway are
    // freed too; a null pointer is simply not freed.
    std::unique_ptr<uint8_t, decltype(&std::free)> rgb(run->rgb, &std::free);
    if (!ok) {
        why = run->tooLarge ? sizeOver(run->width, run->height, limits.maxPixels)
                            : std::string("cannot decode the JPEG (") + run->errors.message + ")";
        return std::nullopt;
    }
    return premultiplied(rgb.get(), int(run->width), int(run->height));
}

}  // namespace

std::optional<Image> decodeOutsidePicture(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first so that memcmp never reads past a short input. The format is
    // chosen by content alone, and empty input falls through to the last reason.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return decodePng(bytes, limits, why);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return decodeJpeg(bytes, limits, why);
    why = "cannot decode: neither a PNG nor a JPEG";
    return std::nullopt;
}

}  // namespace ll
