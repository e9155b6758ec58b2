// first_frame.h - what the window shows as soon as it opens: a picture of the game's first
// frame, drawn at build time from the art by the headless run (assets/first_frame.bmp), so that
// the logo is on the screen while the art and fonts load and the stage is made. The first frame
// the compositor draws then covers it with the same picture, and the logo plays on from there.
// The picture is an uncompressed BMP in the usual pixel format of a window (32 bits, BGRX), so
// that showing it costs no decoding: in software its file is mapped and scaled from the mapping
// straight into the window's surface (no read, no copy, no conversion).
// Depends on: SDL2, platform/shared/letterbox.h.
#pragma once

#include "platform/shared/letterbox.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ll {

// A BMP of 32 bits a pixel (blue, green, red, unused), uncompressed, mapped from its file and
// read in place: rows top first whichever way the file stores them.
class MappedPicture {
public:
    // Null when the file cannot be mapped or is not a BMP in that form (any other BMP is left
    // to SDL).
    static std::optional<MappedPicture> open(const std::string& path);
    MappedPicture(MappedPicture&& other) noexcept;
    MappedPicture& operator=(MappedPicture&&) = delete;
    ~MappedPicture();

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Row `y` (0 the top): `width()` pixels of 4 bytes, read with pixel().
    const uint8_t* row(int y) const;
    // Pixel `x` of a row, 0xXXRRGGBB.
    static uint32_t pixel(const uint8_t* row, int x);

private:
    MappedPicture() = default;
    void* m_map = nullptr;
    size_t m_mapBytes = 0;
    const uint8_t* m_pixels = nullptr;  // the top row
    int m_width = 0, m_height = 0;
    ptrdiff_t m_stride = 0;  // bytes from a row to the one below it
};

// Scales `picture` smoothly (bilinear, centres aligned) to `width` x `height` pixels at
// `target` (rows `targetStride` bytes apart, 0xAARRGGBB), opaque; at its own size, a copy.
void scalePicture(const MappedPicture& picture, uint32_t* target, ptrdiff_t targetStride, int width, int height);

// Reads the picture at `path` (a BMP of any size, opaque), scales it smoothly into `box`'s design
// area (the bars around it in the colour of its top left pixel) and presents it: through
// `renderer` when there is one, else in the window's own surface (then no renderer may exist for
// the window). Returns false, after logging why, when it could not; quietly when there is no
// such file.
bool presentFirstFrame(SDL_Window* window, SDL_Renderer* renderer, const std::string& path, const Letterbox& box);

}  // namespace ll
