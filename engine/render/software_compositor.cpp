// software_compositor.cpp - frame compositing: sprite placement, premultiplied blending with
// two channels per 32-bit operation, bilinear sampling for transformed items. Where the machine
// has SSE2, blending and sampling take four pixels at a time in 16-bit lanes, with the very
// arithmetic of the one-pixel forms, so that a pixel comes out the same whichever path drew it.
// Depends on: render/software_compositor.h, render/sprite_cache.h, render/pixel_ops.h.
#include "engine/render/software_compositor.h"

#include "engine/render/pixel_ops.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ll {

namespace {

// A pixel position from a float, held far enough out that no sum of it with an image's size
// overflows; NaN goes to the far left. Placements can come from anywhere (a tween to a huge
// value), and an out-of-range float-to-int conversion is undefined.
int toPixel(float v) {
    constexpr float kFar = 1 << 28;
    return v > -kFar ? (v < kFar ? int(v) : int(kFar)) : -int(kFar);
}

using pixel::blendOver;
using pixel::load;
using pixel::store;

// What happens to a source pixel before blending: nothing, a scale by alpha, or the colour
// transform on its straight colour. Chosen once per item, so the inner loops stay small.
struct PlainOp {
    uint32_t operator()(uint32_t s) const { return s; }
};

struct AlphaOp {
    uint32_t alpha;  // 0..255
    uint32_t operator()(uint32_t s) const { return pixel::scale(s, alpha); }
};

struct ColourOp {
    float mul[4], add[4];
    float alpha;
    uint32_t operator()(uint32_t s) const {
        uint32_t a = s >> 24;
        if (a == 0) return 0;
        float straight[4];
        for (int c = 0; c < 3; ++c) straight[c] = float((s >> (8 * c)) & 0xFF) * 255.0f / float(a);
        straight[3] = float(a);
        float outA = std::clamp(straight[3] * mul[3] + add[3], 0.0f, 255.0f) * alpha;
        uint32_t out = uint32_t(outA + 0.5f) << 24;
        for (int c = 0; c < 3; ++c) {
            float v = std::clamp(straight[c] * mul[c] + add[c], 0.0f, 255.0f);
            out |= uint32_t(v * outA / 255.0f + 0.5f) << (8 * c);
        }
        return out;
    }
};

// A pixel with its red and blue bytes swapped.
inline uint32_t swapRedBlue(uint32_t px) { return (px & 0xFF00FF00u) | ((px & 0xFFu) << 16) | ((px >> 16) & 0xFFu); }

// Any of the above, for a target whose red and blue bytes are swapped.
template <class Op>
struct Swapped {
    Op op;
    uint32_t operator()(uint32_t s) const { return swapRedBlue(op(s)); }
};

template <class Op>
constexpr bool kCopies = std::is_same_v<Op, PlainOp> || std::is_same_v<Op, Swapped<PlainOp>>;
#if defined(__SSE2__)
// The ops applied to pixels in 16-bit lanes: the source is kept in lanes up to the blend.
template <class Op>
constexpr bool kKeepsLanes = std::is_same_v<Op, PlainOp> || std::is_same_v<Op, AlphaOp> ||
                             std::is_same_v<Op, Swapped<PlainOp>> || std::is_same_v<Op, Swapped<AlphaOp>>;

// swapRedBlue on four pixels as bytes.
inline __m128i swapRedBlue(__m128i px) {
    const __m128i ag = _mm_set1_epi32(int(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(_mm_and_si128(px, ag), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(px, low), 16),
                                                            _mm_and_si128(_mm_srli_epi32(px, 16), low)));
}

// pixel::scale on 16-bit lanes (each 0..255) by f (0..255 in every lane), rounded the same way:
// no lane can overflow (255 * 255 + 128 + 254 at most).
inline __m128i scaleLanes(__m128i x, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The ops on one or two pixels as 16-bit lanes, each channel exactly as the op gives it.
inline __m128i inLanes(__m128i px, const PlainOp&) { return px; }
inline __m128i inLanes(__m128i px, const AlphaOp& op) { return scaleLanes(px, _mm_set1_epi16(short(op.alpha))); }
template <class Op>
inline __m128i inLanes(__m128i px, const Swapped<Op>& op) {
    const __m128i x = inLanes(px, op.op);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

// pixel::blendOver of four premultiplied pixels, given as two registers of two in 16-bit
// lanes, onto the four at dst. A transparent pixel leaves its target as it was (scaling by 255
// is exact) and an opaque one replaces it; no lane passes 255, as in the scalar form.
inline void blendFour(uint8_t* dst, __m128i lo, __m128i hi) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    lo = _mm_add_epi16(lo, scaleLanes(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)));
    hi = _mm_add_epi16(hi, scaleLanes(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}
#endif

// n opaque pixels copied as they are, or with red and blue swapped.
template <class Op>
inline void copyRun(uint8_t* d, const uint8_t* s, int n) {
    if constexpr (std::is_same_v<Op, PlainOp>) {
        std::memcpy(d, s, size_t(n) * 4);
    } else {
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), swapRedBlue(px));
        }
#endif
        for (; i < n; ++i) store(d + 4 * i, swapRedBlue(load(s + 4 * i)));
    }
}

template <class Op>
inline void blendRun(uint8_t* d, const uint8_t* s, int n, const Op& op) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: skipped when all are transparent, copied when all are opaque and
    // drawn unchanged, blended in lanes otherwise.
    if constexpr (kKeepsLanes<Op>) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= n; i += 4, s += 16, d += 16) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(px, zero)) == 0xFFFF) continue;
            if constexpr (kCopies<Op>) {
                if ((_mm_movemask_epi8(_mm_cmpeq_epi8(px, _mm_set1_epi8(-1))) & 0x8888) == 0x8888) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), std::is_same_v<Op, PlainOp> ? px : swapRedBlue(px));
                    continue;
                }
            }
            blendFour(d, inLanes(_mm_unpacklo_epi8(px, zero), op), inLanes(_mm_unpackhi_epi8(px, zero), op));
        }
    }
#endif
    for (; i < n; ++i, s += 4, d += 4) {
        uint32_t px = load(s);
        if (px != 0) blendOver(d, op(px));
    }
}

template <class Op>
void drawTranslated(const PixelTarget& target, const Image& src, int dx, int dy, PixelRect clip, const Op& op,
                    const RowSpans* spans) {
    int x0 = std::max(clip.x0, dx), y0 = std::max(clip.y0, dy);
    int x1 = std::min(clip.x1, dx + src.width), y1 = std::min(clip.y1, dy + src.height);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) {
        if (!spans) {
            blendRun(target.pixel(x0, y), src.pixel(x0 - dx, y - dy), x1 - x0, op);
            continue;
        }
        const uint32_t last = spans->rowFirst[size_t(y - dy) + 1];
        for (uint32_t i = spans->rowFirst[size_t(y - dy)]; i < last; ++i) {
            const RowSpans::Span& span = spans->spans[i];
            int a = std::max(x0, dx + span.x), b = std::min(x1, dx + span.x + span.length);
            if (b <= a) continue;
            if (kCopies<Op> && span.opaque) {
                copyRun<Op>(target.pixel(a, y), src.pixel(a - dx, y - dy), b - a);
            } else {
                blendRun(target.pixel(a, y), src.pixel(a - dx, y - dy), b - a, op);
            }
        }
    }
}

// Bilinear sample of the 2 x 2 pixels whose top left is p (a row apart by `stride` bytes),
// weighted by wx, wy out of 256: each channel mixed along the rows, then the two rows mixed,
// each mix a * (256 - w) + b * w truncated to a byte.
#if defined(__SSE2__)
// The same arithmetic with the eight channels of a row pair in 16-bit lanes: no lane can
// overflow (255 * 256 at most), so every channel comes out exactly as in the scalar form.
// The sample comes as four 16-bit lanes (in the low half); false when all four pixels are
// transparent. Four equal pixels (inside a flat fill, or clear of the art) mix to themselves.
inline bool sampleLanes(const uint8_t* p, size_t stride, uint32_t wx, uint32_t wy, __m128i& out) {
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
    const __m128i zero = _mm_setzero_si128();
    const __m128i quad = _mm_unpacklo_epi64(top, bottom);
    const __m128i first = _mm_shuffle_epi32(quad, 0);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(quad, first)) == 0xFFFF) {
        if (_mm_cvtsi128_si32(first) == 0) return false;
        out = _mm_unpacklo_epi8(first, zero);
        return true;
    }
    const __m128i wxs = _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - wx)), _mm_set1_epi16(short(wx)));
    const __m128i h0 = _mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), wxs);
    const __m128i h1 = _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wxs);
    const __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(h0, h1), _mm_unpackhi_epi64(h0, h1)), 8);
    const __m128i wys = _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - wy)), _mm_set1_epi16(short(wy)));
    const __m128i v = _mm_mullo_epi16(rows, wys);
    out = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
    return true;
}

inline uint32_t sampleQuad(const uint8_t* p, size_t stride, uint32_t wx, uint32_t wy) {
    __m128i lanes;
    if (!sampleLanes(p, stride, wx, wy, lanes)) return 0;
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}

// Each mix a * (256 - w) + b * w of the 16-bit lanes of a and b, truncated, w out of 256 in
// every lane; below 65536 throughout.
inline __m128i mixLanes(__m128i a, __m128i b, __m128i w) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, w)), 8);
}

// The weights (bits 8..15) of four 16.16 positions in 32-bit lanes, each spread over the four
// lanes of its pixel: pixels 0 and 1 in w01, 2 and 3 in w23.
inline void spreadWeights(__m128i pos, __m128i& w01, __m128i& w23) {
    const __m128i w = _mm_and_si128(_mm_srli_epi32(pos, 8), _mm_set1_epi32(0xFF));
    const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(w, w), _mm_packs_epi32(w, w));
    w01 = _mm_unpacklo_epi32(pairs, pairs);
    w23 = _mm_unpackhi_epi32(pairs, pairs);
}

// sampleLanes for four pixels of a row at once: the 2 x 2 pixels of pixel k start at q[k],
// its 16.16 position is lane k of u and v. The samples of pixels 0 and 1 come in lo, 2 and 3
// in hi, each exactly as sampleLanes gives it; false when all sixteen pixels are transparent.
inline bool sampleFour(const uint8_t* const q[4], size_t stride, __m128i u, __m128i v, __m128i& lo, __m128i& hi) {
    auto row = [](const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    const __m128i t0 = row(q[0]), t1 = row(q[1]), t2 = row(q[2]), t3 = row(q[3]);
    const __m128i b0 = row(q[0] + stride), b1 = row(q[1] + stride), b2 = row(q[2] + stride), b3 = row(q[3] + stride);
    const __m128i zero = _mm_setzero_si128();
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_unpacklo_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3)),
                                     _mm_or_si128(_mm_unpacklo_epi64(b0, b1), _mm_unpacklo_epi64(b2, b3)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) return false;
    // Each corner of the four neighbourhoods in one register, pixel k's in word k.
    const __m128i t01 = _mm_unpacklo_epi32(t0, t1), t23 = _mm_unpacklo_epi32(t2, t3);
    const __m128i b01 = _mm_unpacklo_epi32(b0, b1), b23 = _mm_unpacklo_epi32(b2, b3);
    const __m128i tl = _mm_unpacklo_epi64(t01, t23), tr = _mm_unpackhi_epi64(t01, t23);
    const __m128i bl = _mm_unpacklo_epi64(b01, b23), br = _mm_unpackhi_epi64(b01, b23);
    __m128i wx01, wx23, wy01, wy23;
    spreadWeights(u, wx01, wx23);
    spreadWeights(v, wy01, wy23);
    lo = mixLanes(mixLanes(_mm_unpacklo_epi8(tl, zero), _mm_unpacklo_epi8(tr, zero), wx01),
                  mixLanes(_mm_unpacklo_epi8(bl, zero), _mm_unpacklo_epi8(br, zero), wx01), wy01);
    hi = mixLanes(mixLanes(_mm_unpackhi_epi8(tl, zero), _mm_unpackhi_epi8(tr, zero), wx23),
                  mixLanes(_mm_unpackhi_epi8(bl, zero), _mm_unpackhi_epi8(br, zero), wx23), wy23);
    return true;
}

// pixel::blendOver of a premultiplied pixel given as 16-bit lanes, kept in lanes throughout.
inline void blendLanes(uint8_t* dst, __m128i src) {
    const int a = _mm_extract_epi16(src, 3);
    if (a == 0) return;
    if (a != 255) {
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(load(dst))), _mm_setzero_si128());
        src = _mm_add_epi16(src, scaleLanes(d, _mm_set1_epi16(short(255 - a))));
    }
    store(dst, uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(src, src))));
}
#else
// Two channels (red and blue, or green and alpha, in the low bytes of each half) of a and b
// mixed as a * (256 - w) + b * w, w out of 256.
inline uint32_t mixPairs(uint32_t a, uint32_t b, uint32_t w) {
    return ((a * (256 - w) + b * w) >> 8) & 0x00FF00FFu;
}

inline uint32_t sampleQuad(const uint8_t* p, size_t stride, uint32_t wx, uint32_t wy) {
    uint32_t p00 = load(p), p10 = load(p + 4), p01 = load(p + stride), p11 = load(p + stride + 4);
    // Four equal pixels (inside a flat fill, or clear of the art) mix to themselves.
    if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
    uint32_t rbTop = mixPairs(p00 & 0x00FF00FFu, p10 & 0x00FF00FFu, wx);
    uint32_t agTop = mixPairs((p00 >> 8) & 0x00FF00FFu, (p10 >> 8) & 0x00FF00FFu, wx);
    uint32_t rbBottom = mixPairs(p01 & 0x00FF00FFu, p11 & 0x00FF00FFu, wx);
    uint32_t agBottom = mixPairs((p01 >> 8) & 0x00FF00FFu, (p11 >> 8) & 0x00FF00FFu, wx);
    return mixPairs(rbTop, rbBottom, wy) | (mixPairs(agTop, agBottom, wy) << 8);
}
#endif

// A run of steps [first, last] along a row; empty when first > last.
struct Steps {
    int64_t first, last;
    Steps intersected(const Steps& o) const { return {std::max(first, o.first), std::min(last, o.last)}; }
};

int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }  // b > 0
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }                       // b > 0

// The steps k in [0, n) at which the 16.16 position p0 + k * dp lies in whole pixels [0, limit).
Steps insideRun(int64_t p0, int64_t dp, uint32_t limit, int64_t n) {
    const int64_t lo = 0, hi = (int64_t(limit) << 16) - 1;
    Steps s{0, n - 1};
    if (dp > 0) {
        s = s.intersected({ceilDiv(lo - p0, dp), floorDiv(hi - p0, dp)});
    } else if (dp < 0) {
        s = s.intersected({ceilDiv(p0 - hi, -dp), floorDiv(p0 - lo, -dp)});
    } else if (p0 < lo || p0 > hi) {
        s.last = -1;
    }
    return s;
}

// Samples only where all four neighbours lie inside the source, which loses nothing for
// sprites (their outer pixels are transparent padding) and half a pixel round a bitmap's edge.
// Positions step along each row in 16.16 fixed point.
template <class Op>
void drawSampled(const PixelTarget& target, const Image& src, const Matrix& m, PixelRect clip, const Op& op) {
    if (src.width < 2 || src.height < 2) return;
    Rect area = m.mapRect(Rect::fromXYWH(0, 0, float(src.width), float(src.height)));
    const int left = toPixel(std::floor(area.x0));
    int x0 = std::max(clip.x0, left), y0 = std::max(clip.y0, toPixel(std::floor(area.y0)));
    int x1 = std::min(clip.x1, toPixel(std::ceil(area.x1))), y1 = std::min(clip.y1, toPixel(std::ceil(area.y1)));
    if (x1 <= x0 || y1 <= y0) return;
    const Matrix inv = m.inverse();
    const size_t stride = size_t(src.width) * 4;
    const uint32_t maxX = uint32_t(src.width - 1), maxY = uint32_t(src.height - 1);
    const int32_t du = int32_t(std::lround(inv.a * 65536)), dv = int32_t(std::lround(inv.b * 65536));
    for (int y = y0; y < y1; ++y) {
        // Target pixel centre to source pixel-centre coordinates (pixel (i, j) centred on (i, j)).
        // Each row steps from the item's own left edge, wherever the clip starts, so that a
        // pixel comes out the same however the frame is cut into rectangles.
        // Taken from the pixel's offset to the matrix's translation, so that an image placed
        // whole pixels further along samples exactly the same (turned sprites rely on it).
        const double ox = double(left) + 0.5 - double(m.tx), oy = double(y) + 0.5 - double(m.ty);
        const double sx = double(inv.a) * ox + double(inv.c) * oy, sy = double(inv.b) * ox + double(inv.d) * oy;
        const int64_t skipped = int64_t(x0) - left;
        const int64_t u0 = int64_t(std::llround((sx - 0.5) * 65536)) + skipped * du;
        const int64_t v0 = int64_t(std::llround((sy - 0.5) * 65536)) + skipped * dv;
        // Only a matrix that collapses the image lands this far out; such a row shows nothing.
        if (u0 < INT32_MIN || u0 > INT32_MAX || v0 < INT32_MIN || v0 > INT32_MAX) continue;
        // The pixels whose 2 x 2 neighbourhood lies inside the source: one run of the row,
        // since both coordinates step linearly along it.
        const Steps run = insideRun(u0, du, maxX, x1 - x0).intersected(insideRun(v0, dv, maxY, x1 - x0));
        if (run.first > run.last) continue;
        int32_t u = int32_t(u0 + run.first * du), v = int32_t(v0 + run.first * dv);
        uint8_t* d = target.pixel(x0 + int(run.first), y);
        int64_t k = run.first;
#if defined(__SSE2__)
        // Without a colour transform the pixels stay in 16-bit lanes from sampling to blending,
        // four at a time, then one at a time to the end of the run.
        if constexpr (kKeepsLanes<Op>) {
            const uint32_t du32 = uint32_t(du), dv32 = uint32_t(dv);
            __m128i us = _mm_add_epi32(_mm_set1_epi32(u), _mm_setr_epi32(0, int(du32), int(2 * du32), int(3 * du32)));
            __m128i vs = _mm_add_epi32(_mm_set1_epi32(v), _mm_setr_epi32(0, int(dv32), int(2 * dv32), int(3 * dv32)));
            const __m128i du4 = _mm_set1_epi32(int(4 * du32)), dv4 = _mm_set1_epi32(int(4 * dv32));
            for (; k + 3 <= run.last; k += 4, d += 16, us = _mm_add_epi32(us, du4), vs = _mm_add_epi32(vs, dv4)) {
                const uint8_t* q[4];
                for (int j = 0; j < 4; ++j, u += du, v += dv)
                    q[j] = src.rgba.data() + uint32_t(v >> 16) * stride + uint32_t(u >> 16) * 4;
                __m128i lo, hi;
                if (sampleFour(q, stride, us, vs, lo, hi)) blendFour(d, inLanes(lo, op), inLanes(hi, op));
            }
        }
#endif
        for (; k <= run.last; ++k, d += 4, u += du, v += dv) {
            const uint8_t* quad = src.rgba.data() + uint32_t(v >> 16) * stride + uint32_t(u >> 16) * 4;
            const uint32_t wx = uint32_t(u >> 8) & 0xFF, wy = uint32_t(v >> 8) & 0xFF;
#if defined(__SSE2__)
            if constexpr (kKeepsLanes<Op>) {
                __m128i px;
                if (sampleLanes(quad, stride, wx, wy, px)) blendLanes(d, inLanes(px, op));
                continue;
            }
#endif
            uint32_t px = sampleQuad(quad, stride, wx, wy);
            if (px != 0) blendOver(d, op(px));
        }
    }
}

template <class Op>
void drawWith(const PixelTarget& target, const Image& src, const Matrix& m, PixelRect clip, const Op& op,
              const RowSpans* spans) {
    int dx = 0, dy = 0;
    if (placesWholePixels(m, src.width, src.height, dx, dy)) {
        drawTranslated(target, src, dx, dy, clip, op, spans);
    } else {
        drawSampled(target, src, m, clip, op);
    }
}

// Whether drawing `item` from `sprite` makes every pixel of `clip` the sprite's own, whatever
// lay beneath: drawn unchanged (full alpha, no colour transform) by whole pixels, with an opaque
// run of the sprite over the whole width of the clip in each of its rows. Those runs are copied,
// so nothing drawn below the item in `clip` can show.
// What can be told without the sprite: a graphic drawn unchanged by whole pixels over all of `clip`.
bool mayCoverOpaque(const PlacedItem& item, const PixelRect& clip) {
    int dx = 0, dy = 0;
    return !item.bitmap && std::lround(item.alpha * 255) == 255 && item.colour.isIdentity() &&
           item.box.intersected(clip) == clip && placesWholePixels(item.imageToTarget, item.width, item.height, dx, dy);
}

bool coversOpaque(const PlacedItem& item, const Sprite& sprite, const PixelRect& clip) {
    if (sprite.spans.empty() || !mayCoverOpaque(item, clip)) return false;
    // Placed by whole pixels, its matrix is the translation to them (placeFrame).
    const int64_t dx = int64_t(item.imageToTarget.tx), dy = int64_t(item.imageToTarget.ty);
    const int64_t x0 = int64_t(clip.x0) - dx, x1 = int64_t(clip.x1) - dx;
    const int64_t y0 = int64_t(clip.y0) - dy, y1 = int64_t(clip.y1) - dy;
    if (x0 < 0 || y0 < 0 || x1 > sprite.image.width || y1 > sprite.image.height) return false;
    for (int64_t y = y0; y < y1; ++y)
        if (!sprite.spans.opaqueOver(int(y), int(x0), int(x1))) return false;
    return true;
}

// The sprite `item` was placed with, if the cache still holds it as it was then (an item's
// sprite scale is settled when its frame is placed; a sprite made again since at another
// scale no longer fits the placement).
const Sprite* placedSprite(const SpriteCache& cache, const PlacedItem& item) {
    const Sprite* sprite = cache.find(*item.graphic, item.askedScale, item.strokeShare);
    return sprite && sprite->scale == item.spriteScale ? sprite : nullptr;
}

// The turned sprite of a turned item, on the same terms.
const Sprite* placedTurned(const SpriteCache& cache, const PlacedItem& item) {
    const Sprite* turned = cache.findTurned(*item.graphic, item.askedScale, item.strokeShare, item.imageToTarget);
    return turned && turned->scale == item.spriteScale ? turned : nullptr;
}

// drawWith for the target's byte order.
template <class Op>
void drawInOrder(const PixelTarget& target, const Image& src, const Matrix& m, PixelRect clip, const Op& op,
                 const RowSpans* spans) {
    if (target.redBlueSwapped) {
        drawWith(target, src, m, clip, Swapped<Op>{op}, spans);
    } else {
        drawWith(target, src, m, clip, op, spans);
    }
}

}  // namespace

void drawImage(const PixelTarget& target, const Image& source, const Matrix& sourceToTarget, float alpha,
               const ColorTransform& colour, PixelRect clip, const RowSpans* spans) {
    clip = clip.intersected(target.held());
    if (source.empty() || clip.x1 <= clip.x0 || clip.y1 <= clip.y0 || !(alpha > 0)) return;
    const Matrix& m = sourceToTarget;
    if (!std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty)) return;
    alpha = std::min(alpha, 1.0f);
    if (!colour.isIdentity()) {
        ColourOp op{{colour.rMul, colour.gMul, colour.bMul, colour.aMul},
                    {colour.rAdd, colour.gAdd, colour.bAdd, colour.aAdd},
                    alpha};
        drawInOrder(target, source, sourceToTarget, clip, op, spans);
        return;
    }
    uint32_t a8 = uint32_t(std::lround(alpha * 255));
    if (a8 == 0) return;
    if (a8 == 255) {
        drawInOrder(target, source, sourceToTarget, clip, PlainOp{}, spans);
    } else {
        drawInOrder(target, source, sourceToTarget, clip, AlphaOp{a8}, spans);
    }
}

void compositeRects(const PlacedFrame& frame, const PixelTarget& target, std::span<const PixelRect> rects,
                    SpriteCache& cache, const FontSet* fonts) {
    uint8_t bg[4];
    premultiply(frame.background, bg);
    if (target.redBlueSwapped) std::swap(bg[0], bg[2]);
    // Sprites held in the target's order are drawn as they are; their colour transforms then
    // apply to red and blue in each other's place.
    PixelTarget spriteTarget = target;
    spriteTarget.redBlueSwapped = target.redBlueSwapped != cache.redBlueSwapped();
    auto spriteColour = [&](const ColorTransform& c) {
        if (!cache.redBlueSwapped()) return c;
        ColorTransform swapped = c;
        std::swap(swapped.rMul, swapped.bMul);
        std::swap(swapped.rAdd, swapped.bAdd);
        return swapped;
    };
    const PixelRect whole = target.held();
    auto clipOf = [&](const PixelRect& rect) { return rect.intersected(whole).intersected(frame.design); };
    // Every sprite the rectangles need is in the cache before drawing starts (one evicted since
    // placing is made again here), so that drawing below only finds and copies.
    for (const PlacedItem& item : frame.items) {
        if (item.bitmap || (item.turned && placedTurned(cache, item)) || placedSprite(cache, item)) continue;
        for (const PixelRect& rect : rects) {
            if (!item.box.intersected(clipOf(rect)).empty()) {
                cache.get(*item.graphic, item.askedScale, item.strokeShare, fonts);
                break;
            }
        }
    }
    for (const PixelRect& rect : rects) {
        const PixelRect area = rect.intersected(whole);
        if (area.empty()) continue;
        const PixelRect clip = clipOf(rect);
        // Drawing starts from the topmost item that hides all of the rectangle (a backdrop, most
        // often); the background and the items below it would only be drawn over.
        size_t bottom = 0;
        for (size_t i = frame.items.size(); i-- > 0 && !clip.empty();) {
            const PlacedItem& item = frame.items[i];
            if (!mayCoverOpaque(item, clip)) continue;
            const Sprite* sprite = placedSprite(cache, item);
            if (sprite && coversOpaque(item, *sprite, clip)) {
                bottom = i + 1;
                break;
            }
        }
        if (bottom == 0 || !(clip == area)) {
            // One row filled pixel by pixel, the others copied from it.
            uint8_t* first = target.pixel(area.x0, area.y0);
            for (int x = area.x0; x < area.x1; ++x) std::memcpy(first + 4 * (x - area.x0), bg, 4);
            const size_t rowBytes = size_t(area.x1 - area.x0) * 4;
            for (int y = area.y0 + 1; y < area.y1; ++y) std::memcpy(target.pixel(area.x0, y), first, rowBytes);
        }
        if (clip.empty()) continue;
        for (size_t i = bottom == 0 ? 0 : bottom - 1; i < frame.items.size(); ++i) {
            const PlacedItem& item = frame.items[i];
            if (item.box.intersected(clip).empty()) continue;
            if (item.bitmap) {
                drawImage(target, *item.bitmap, item.imageToTarget, item.alpha, item.colour, clip);
                continue;
            }
            // A turned one is copied from its turned sprite, which holds what drawing the sprite
            // through the matrix gives; if that was evicted since, the sprite is drawn so.
            if (const Sprite* turned = item.turned ? placedTurned(cache, item) : nullptr) {
                const Matrix at = Matrix::translation(std::floor(item.imageToTarget.tx) + turned->origin.x,
                                                      std::floor(item.imageToTarget.ty) + turned->origin.y);
                drawImage(spriteTarget, turned->image, at, item.alpha, spriteColour(item.colour), clip, &turned->spans);
            } else if (const Sprite* sprite = placedSprite(cache, item)) {
                drawImage(spriteTarget, sprite->image, item.imageToTarget, item.alpha, spriteColour(item.colour), clip,
                          &sprite->spans);
            }
        }
    }
}

void composite(const DrawList& list, Image& target, float viewScale, Point viewOffset, SpriteCache& cache,
               const FontSet* fonts) {
    const PlacedFrame frame = placeFrame(list, target.width, target.height, viewScale, viewOffset, cache, fonts);
    const PixelRect whole{0, 0, target.width, target.height};
    compositeRects(frame, target, std::span<const PixelRect>(&whole, 1), cache, fonts);
}

namespace {
bool sameItem(const DrawItem& a, const DrawItem& b) {
    const Matrix& m = a.world;
    const Matrix& n = b.world;
    const ColorTransform& c = a.colour;
    const ColorTransform& d = b.colour;
    return a.graphic == b.graphic && a.bitmap == b.bitmap && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d &&
           m.tx == n.tx && m.ty == n.ty && a.alpha == b.alpha && a.strokeShare == b.strokeShare &&
           c.rMul == d.rMul && c.gMul == d.gMul && c.bMul == d.bMul && c.aMul == d.aMul && c.rAdd == d.rAdd &&
           c.gAdd == d.gAdd && c.bAdd == d.bAdd && c.aAdd == d.aAdd;
}

bool sameList(const DrawList& a, const DrawList& b) {
    return a.background == b.background && a.screen == b.screen && a.items.size() == b.items.size() &&
           std::equal(a.items.begin(), a.items.end(), b.items.begin(), sameItem);
}
}  // namespace

const std::vector<PixelRect>& IncrementalCompositor::draw(const DrawList& list, const PixelTarget& target,
                                                          float viewScale, Point viewOffset, SpriteCache& cache,
                                                          const FontSet* fonts) {
    const std::vector<PixelRect>& rects = place(list, target.width, target.height, viewScale, viewOffset, cache, fonts);
    if (!rects.empty()) drawPiece(target, rects, cache, fonts);
    return rects;
}

void IncrementalCompositor::drawPiece(Image& piece, const PixelRect& rect, SpriteCache& cache,
                                      const FontSet* fonts) const {
    piece.width = rect.x1 - rect.x0;
    piece.height = rect.y1 - rect.y0;
    piece.rgba.resize(size_t(piece.width) * size_t(piece.height) * 4);
    PixelTarget target(piece);
    target.left = rect.x0;
    target.top = rect.y0;
    drawPiece(target, std::span<const PixelRect>(&rect, 1), cache, fonts);
}

const std::vector<PixelRect>& IncrementalCompositor::place(const DrawList& list, int width, int height,
                                                           float viewScale, Point viewOffset, SpriteCache& cache,
                                                           const FontSet* fonts) {
    const bool same = width == m_lastWidth && height == m_lastHeight && viewScale == m_lastScale &&
                      viewOffset.x == m_lastOffset.x && viewOffset.y == m_lastOffset.y && sameList(list, m_last);
    m_repeats = same ? m_repeats + 1 : 0;
    if (m_repeats >= 2) return m_none;
    if (!same) {
        m_last = list;
        m_lastWidth = width;
        m_lastHeight = height;
        m_lastScale = viewScale;
        m_lastOffset = viewOffset;
    }
    return m_damage.next(placeFrame(list, width, height, viewScale, viewOffset, cache, fonts));
}

}  // namespace ll
