// image.h - RGBA8 images in memory (sprites, bitmaps, frames) and their PNG form.
//
// Pixels are premultiplied by alpha: a pixel's red, green and blue never exceed its alpha,
// and (r, g, b, a) = straight colour * a / 255. Every image the renderer makes or takes follows
// this; files on disk hold straight colour, and reading and writing convert.
// Depends on: core/geometry.h (Color), core/log.h; stb_image and stb_image_write in image.cpp.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ll {

// Rows top first, four bytes a pixel in the order r, g, b, a, no padding between rows:
// rgba.size() == width * height * 4. A default Image is empty (0 x 0).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // A transparent image of the given size (both >= 0).
    static Image blank(int width, int height);
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* pixel(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* pixel(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    // The straight (not premultiplied) colour of one pixel; transparent black where alpha is 0.
    Color straight(int x, int y) const;
    // Fills every pixel with a straight colour.
    void fill(Color c);
};

// Straight colour to one premultiplied pixel, and back (rounded to nearest).
void premultiply(Color c, uint8_t out[4]);
Color unpremultiply(const uint8_t px[4]);

// The PNG file contents of an image (8-bit RGBA, straight colour).
std::vector<uint8_t> encodePng(const Image& image);
// Decodes a PNG or JPEG file's contents. Bad data logs one line naming `name` and returns
// nullopt.
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, const std::string& name);

// File forms of the two above; failures log one line with the path. An empty image cannot be
// written (PNG has no 0 x 0 form). A failed write may leave a partial file.
bool writePng(const Image& image, const std::string& path);
std::optional<Image> readImage(const std::string& path);

}  // namespace ll
