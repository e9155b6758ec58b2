// pixel_ops.h - premultiplied RGBA pixels as 32-bit words, and the blending arithmetic on
// them, shared by the rasterizer and the compositor. Internal to engine/render.
//
// A word holds r in its low byte and a in its high one (the bytes of Image in memory order on
// the little-endian machines we run on). Two channels are computed per 32-bit multiply: red
// and blue in one, green and alpha in the other.
// Depends on: nothing but the standard library.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace ll::pixel {

static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian machine");

inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Every channel of px times f / 255 (f in 0..255), rounded to nearest, exactly.
inline uint32_t scale(uint32_t px, uint32_t f) {
    uint32_t rb = (px & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((px >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Source over of a premultiplied word onto the pixel at dst. No channel can overflow, since a
// premultiplied channel never exceeds its alpha.
inline void blendOver(uint8_t* dst, uint32_t src) {
    uint32_t a = src >> 24;
    if (a == 0) return;
    store(dst, a == 255 ? src : src + scale(load(dst), 255 - a));
}

}  // namespace ll::pixel
