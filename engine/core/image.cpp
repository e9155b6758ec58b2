// image.cpp - Image helpers and PNG / JPEG coding through stb_image and stb_image_write (their
// one implementation in the engine lives here, with internal linkage).
// Depends on: core/image.h, core/file_io.h, core/log.h, stb_image, stb_image_write.
#include "engine/core/image.h"

#include "engine/core/file_io.h"
#include "engine/core/log.h"

// The optimizer finds "possible null dereferences" inside stb's own code (unchecked mallocs
// of its zlib writer); the headers are third-party, so their warnings stay off here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cassert>
#include <climits>
#include <cstring>

namespace ll {

Image Image::blank(int width, int height) {
    assert(width >= 0 && height >= 0 && "image sizes are never negative");
    return {width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0)};
}

void premultiply(Color c, uint8_t out[4]) {
    auto mul = [&](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
    out[0] = mul(c.r);
    out[1] = mul(c.g);
    out[2] = mul(c.b);
    out[3] = c.a;
}

Color unpremultiply(const uint8_t px[4]) {
    int a = px[3];
    if (a == 0) return {0, 0, 0, 0};
    auto div = [&](uint8_t v) { return uint8_t(std::min(255, (v * 255 + a / 2) / a)); };
    return {div(px[0]), div(px[1]), div(px[2]), uint8_t(a)};
}

Color Image::straight(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the image");
    return unpremultiply(pixel(x, y));
}

void Image::fill(Color c) {
    if (empty()) return;
    uint8_t px[4];
    premultiply(c, px);
    // One row pixel by pixel, then whole rows copied: this runs every frame on the full target.
    const size_t row = size_t(width) * 4;
    for (size_t i = 0; i < row; i += 4) std::memcpy(rgba.data() + i, px, 4);
    for (size_t y = 1; y < size_t(height); ++y) std::memcpy(rgba.data() + y * row, rgba.data(), row);
}

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> straight(image.rgba.size());
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        Color c = unpremultiply(image.rgba.data() + i);
        straight[i] = c.r;
        straight[i + 1] = c.g;
        straight[i + 2] = c.b;
        straight[i + 3] = c.a;
    }
    std::vector<uint8_t> out;
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        const auto* p = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    if (image.empty()) return out;
    stbi_write_png_to_func(sink, &out, image.width, image.height, 4, straight.data(), image.width * 4);
    return out;
}

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() > size_t(INT_MAX)) {
        logLine("image: " + name + ": file too large");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        logLine("image: " + name + ": cannot decode (" + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    Image img = Image::blank(w, h);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        premultiply({data[i], data[i + 1], data[i + 2], data[i + 3]}, img.rgba.data() + i);
    stbi_image_free(data);
    return img;
}

bool writePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> png = encodePng(image);
    if (png.empty() || !writeFileBytes(path, png)) {
        logLine("image: cannot write " + path);
        return false;
    }
    return true;
}

std::optional<Image> readImage(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = readFileBytes(path);
    if (!bytes) {
        logLine("image: cannot read " + path);
        return std::nullopt;
    }
    return decodeImage(*bytes, path);
}

}  // namespace ll
