// picture_decoder.cpp - PNG through libpng's row by row API and JPEG through libjpeg, each with
// its errors returned by longjmp; the scaling to the shown size.
#include "platform/shared/picture_decoder.h"

#include <png.h>

#include <algorithm>
#include <chrono>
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

// When a decode's time is up; a plain value, so that it may live between setjmp and longjmp.
struct Deadline {
    std::chrono::steady_clock::time_point end;
    double ms = 0;
    static Deadline in(double ms) {
        return {std::chrono::steady_clock::now() + std::chrono::microseconds(int64_t(ms * 1000)), ms};
    }
    bool passed() const { return std::chrono::steady_clock::now() >= end; }
    void describe(char* out, size_t size) const { std::snprintf(out, size, "took longer than %.0f ms", ms); }
};

// -- PNG ----------------------------------------------------------------------------------------

// Only plain C objects live between setjmp and the longjmps: nothing is left undestroyed.
// The picture goes to malloc'd memory (freed by the caller on every way out).
struct PngRun {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Deadline deadline;
    int64_t maxPixels = 0;
    uint8_t* rgba = nullptr;
    int64_t width = 0, height = 0;
    bool interlaced = false;
    bool complete = false;  // every row is in
    bool tooLarge = false;
    char message[128] = {};
};

// libpng reads what it is handed, a little at a time, so that the time limit is checked between
// pieces however the data is made; and it is stopped at a picture's last row (it would
// otherwise inflate whatever image data follows, to check there is none). An interlaced
// picture is seen to be complete between pieces: it costs a piece at most (4 MB inflated).
constexpr size_t kPngPieceBytes = 4096;

[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
    auto* run = static_cast<PngRun*>(png_get_error_ptr(png));
    std::snprintf(run->message, sizeof run->message, "%s", message);
    png_longjmp(png, 1);
}

void pngQuiet(png_structp, png_const_charp) {}  // warnings of damaged data: the picture still decodes

// The header is in (checked by libpng); nothing of the picture's size is allocated before the
// size has passed the limit.
void pngHeader(png_structp png, png_infop info) {
    auto* run = static_cast<PngRun*>(png_get_progressive_ptr(png));
    run->width = png_get_image_width(png, info);
    run->height = png_get_image_height(png, info);
    if (run->width * run->height > run->maxPixels) {
        run->tooLarge = true;
        png_error(png, "too large");
    }
    run->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Whatever the file's format: 8-bit RGBA.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(run->width) * 4) png_error(png, "an unexpected row size");
    // Zeroed: the passes of an interlaced picture are combined into what is there.
    run->rgba = static_cast<uint8_t*>(std::calloc(size_t(run->width) * size_t(run->height), 4));
    if (!run->rgba) png_error(png, "out of memory");
}

void pngRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    auto* run = static_cast<PngRun*>(png_get_progressive_ptr(png));
    if (!row || int64_t(number) >= run->height) return;
    png_progressive_combine_row(png, run->rgba + size_t(run->width) * 4 * number, row);
    // The last row of a picture in one pass: the reading ends here, by the way out that
    // errors take (nothing of libpng's is used after it).
    if (!run->interlaced && int64_t(number) + 1 == run->height) {
        run->complete = true;
        png_longjmp(png, 3);
    }
}

bool runPng(PngRun& run, std::span<const uint8_t> bytes, const PictureLimits& limits) {
    run.deadline = Deadline::in(limits.maxDecodeMs);
    run.maxPixels = limits.maxPixels;
    run.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &run, pngFailed, pngQuiet);
    if (run.png) run.info = png_create_info_struct(run.png);
    if (!run.info) {
        std::snprintf(run.message, sizeof run.message, "out of memory");
        png_destroy_read_struct(&run.png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(run.png))) {
        png_destroy_read_struct(&run.png, &run.info, nullptr);
        return run.complete;
    }
    // Never looked at, so never inflated: compressed text and colour profiles (each may hold
    // a stream of its own far larger than the picture).
    static constexpr png_byte kPassedOver[] = "zTXt\0iTXt\0iCCP\0";
    png_set_keep_unknown_chunks(run.png, PNG_HANDLE_CHUNK_NEVER, kPassedOver, 3);
    png_set_progressive_read_fn(run.png, &run, pngHeader, pngRow, nullptr);
    for (size_t at = 0; at < bytes.size() && !run.complete;) {
        const size_t piece = std::min(kPngPieceBytes, bytes.size() - at);
        png_process_data(run.png, run.info, const_cast<png_bytep>(bytes.data() + at), piece);
        at += piece;
        // An interlaced picture is complete once libpng has gone past its last pass.
        if (run.rgba && run.interlaced && png_get_current_pass_number(run.png) >= 7) run.complete = true;
        if (!run.complete && run.deadline.passed()) {
            run.deadline.describe(run.message, sizeof run.message);
            png_destroy_read_struct(&run.png, &run.info, nullptr);
            return false;
        }
    }
    png_destroy_read_struct(&run.png, &run.info, nullptr);
    if (!run.complete) std::snprintf(run.message, sizeof run.message, "the file ends before the picture does");
    return run.complete;
}

std::optional<Image> decodePng(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    auto run = std::make_unique<PngRun>();
    const bool ok = runPng(*run, bytes, limits);
    std::unique_ptr<uint8_t, decltype(&std::free)> rgba(run->rgba, &std::free);
    if (!ok) {
        why = run->tooLarge ? sizeOver(run->width, run->height, limits.maxPixels)
                            : std::string("cannot decode the PNG (") + run->message + ")";
        return std::nullopt;
    }
    return premultiplied(rgba.get(), int(run->width), int(run->height));
}

// -- JPEG ---------------------------------------------------------------------------------------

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
    jpeg_progress_mgr manager;
    int maxScans;
    Deadline deadline;
};

// Called as libjpeg goes (between scans and every so many rows): the scan and time limits.
void jpegProgress(j_common_ptr info) {
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (decompress->input_scan_number > progress->maxScans) {
        std::snprintf(errors->message, JMSG_LENGTH_MAX, "more than %d scans", progress->maxScans);
        std::longjmp(errors->back, 2);
    }
    if (progress->deadline.passed()) {
        progress->deadline.describe(errors->message, JMSG_LENGTH_MAX);
        std::longjmp(errors->back, 3);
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
    run.info.err = jpeg_std_error(&run.errors.manager);
    run.errors.manager.error_exit = jpegFailed;
    run.errors.manager.emit_message = jpegQuiet;
    run.errors.message[0] = '\0';
    if (setjmp(run.errors.back)) {
        jpeg_destroy_decompress(&run.info);
        return false;
    }
    jpeg_create_decompress(&run.info);
    run.info.mem->max_memory_to_use = long(limits.maxDecoderBytes);
    run.progress.manager.progress_monitor = jpegProgress;
    run.progress.maxScans = limits.maxJpegScans;
    run.progress.deadline = Deadline::in(limits.maxDecodeMs);
    run.info.progress = &run.progress.manager;
    jpeg_mem_src(&run.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&run.info, TRUE);
    run.width = run.info.image_width;
    run.height = run.info.image_height;
    if (run.width * run.height > limits.maxPixels) {
        run.tooLarge = true;
        jpeg_destroy_decompress(&run.info);
        return false;
    }
    run.info.out_color_space = JCS_EXT_RGBA;
    // The decoder scales by whole halvings (to 1/8) as long as the picture still covers the box.
    for (unsigned denom = 8; denom > 1; denom /= 2) {
        const bool coversWidth = limits.fitWidth <= 0 || run.width / denom >= limits.fitWidth;
        const bool coversHeight = limits.fitHeight <= 0 || run.height / denom >= limits.fitHeight;
        if (coversWidth && coversHeight && (limits.fitWidth > 0 || limits.fitHeight > 0)) {
            run.info.scale_num = 1;
            run.info.scale_denom = denom;
            break;
        }
    }
    jpeg_start_decompress(&run.info);
    run.width = run.info.output_width;
    run.height = run.info.output_height;
    const size_t stride = size_t(run.width) * 4;
    run.rgb = static_cast<uint8_t*>(std::malloc(stride * size_t(run.height)));
    if (!run.rgb) {
        std::snprintf(run.errors.message, JMSG_LENGTH_MAX, "out of memory");
        jpeg_destroy_decompress(&run.info);
        return false;
    }
    while (run.info.output_scanline < run.info.output_height) {
        JSAMPROW row = run.rgb + stride * run.info.output_scanline;
        jpeg_read_scanlines(&run.info, &row, 1);
        if (run.progress.deadline.passed()) {
            run.progress.deadline.describe(run.errors.message, JMSG_LENGTH_MAX);
            jpeg_destroy_decompress(&run.info);
            return false;
        }
    }
    // No jpeg_finish_decompress: what follows the rows is never read, however much of it there is.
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

std::optional<Image> decodeFullPicture(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return decodePng(bytes, limits, why);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return decodeJpeg(bytes, limits, why);
    why = "cannot decode: neither a PNG nor a JPEG";
    return std::nullopt;
}

}  // namespace

std::optional<Image> decodeOutsidePicture(std::span<const uint8_t> bytes, const PictureLimits& limits, std::string& why) {
    std::optional<Image> image = decodeFullPicture(bytes, limits, why);
    if (image) *image = scaledToFit(std::move(*image), limits.fitWidth, limits.fitHeight);
    return image;
}

Image scaledToFit(Image image, int width, int height) {
    if (image.empty()) return image;
    double scale = 1;
    if (width > 0) scale = std::min(scale, double(width) / image.width);
    if (height > 0) scale = std::min(scale, double(height) / image.height);
    if (scale >= 1) return image;
    const int outW = std::max(1, int(image.width * scale + 0.5)), outH = std::max(1, int(image.height * scale + 0.5));
    Image out = Image::blank(outW, outH);
    // Source pixel (x, y) goes to output pixel (x * outW / w, y * outH / h), which averages
    // every source pixel that goes to it: each counts once, each box holds at least one.
    std::vector<uint64_t> sums(size_t(outW) * 4);
    std::vector<int> columnOf(size_t(image.width));
    std::vector<int> columns(size_t(outW), 0);
    for (int x = 0; x < image.width; ++x) {
        columnOf[size_t(x)] = int(int64_t(x) * outW / image.width);
        ++columns[size_t(columnOf[size_t(x)])];
    }
    for (int y = 0, sy = 0; y < outH; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        int rows = 0;
        for (; sy < image.height && int64_t(sy) * outH / image.height == y; ++sy, ++rows) {
            const uint8_t* src = image.pixel(0, sy);
            for (int x = 0; x < image.width; ++x, src += 4) {
                uint64_t* sum = &sums[size_t(columnOf[size_t(x)]) * 4];
                sum[0] += src[0], sum[1] += src[1], sum[2] += src[2], sum[3] += src[3];
            }
        }
        for (int x = 0; x < outW; ++x) {
            const uint64_t count = uint64_t(columns[size_t(x)]) * uint64_t(rows);
            uint8_t* dst = out.pixel(x, y);
            for (int c = 0; c < 4; ++c) dst[c] = uint8_t((sums[size_t(x) * 4 + size_t(c)] + count / 2) / count);
        }
    }
    return out;
}

}  // namespace ll
