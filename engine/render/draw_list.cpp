// draw_list.cpp - the hash of a draw list.
//
// The autoplay hashes every frame of a whole play-through (tens of thousands of lists of some
// fifty items each), so the hash works on 64-bit words in four independent lanes, the round of
// xxHash64: a byte-serial hash (each byte waiting for the product of the one before) took
// longer than all the play it checked.
#include "engine/render/draw_list.h"

#include "engine/core/image.h"

#include <cstring>
#include <string_view>

namespace ll {
namespace {

constexpr uint64_t kP1 = 0x9e3779b185ebca87ull;
constexpr uint64_t kP2 = 0xc2b2ae3d27d4eb4full;
constexpr uint64_t kP3 = 0x165667b19e3779f9ull;
constexpr uint64_t kP4 = 0x85ebca77c2b2ae63ull;

constexpr uint64_t rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
constexpr uint64_t lane(uint64_t v, uint64_t word) { return rotl(v + word * kP2, 31) * kP1; }

// The bits of a float: -0 and 0 (which draw alike) still tell two runs apart, since a
// determinism check wants to see the first difference, not the first visible one.
uint64_t bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
uint64_t pair(float low, float high) { return bits(low) | bits(high) << 32; }

// Four lanes fed a stripe of four words at a time; every field is whole words, and a field of
// bytes (a name, a bitmap's pixels) is preceded by its length and padded with zeros, so no two
// different lists feed the same words.
class Lanes {
public:
    explicit Lanes(uint64_t seed) : m_v{seed + kP1 + kP2, seed + kP2, seed, seed - kP1} {}
    void stripe(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
        m_v[0] = lane(m_v[0], a);
        m_v[1] = lane(m_v[1], b);
        m_v[2] = lane(m_v[2], c);
        m_v[3] = lane(m_v[3], d);
        ++m_stripes;
    }
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        uint64_t w[4];
        for (; n >= sizeof w; n -= sizeof w, p += sizeof w) {
            std::memcpy(w, p, sizeof w);
            stripe(w[0], w[1], w[2], w[3]);
        }
        if (n == 0) return;
        std::memset(w, 0, sizeof w);
        std::memcpy(w, p, n);
        stripe(w[0], w[1], w[2], w[3]);
    }
    uint64_t value() const {
        uint64_t h = rotl(m_v[0], 1) + rotl(m_v[1], 7) + rotl(m_v[2], 12) + rotl(m_v[3], 18);
        for (uint64_t v : m_v) h = (h ^ lane(0, v)) * kP1 + kP4;
        h += m_stripes;
        h ^= h >> 33;
        h *= kP2;
        h ^= h >> 29;
        h *= kP3;
        h ^= h >> 32;
        return h;
    }

private:
    uint64_t m_v[4];
    uint64_t m_stripes = 0;
};

}  // namespace

uint64_t hashDrawList(const DrawList& list, uint64_t seed) {
    Lanes h(seed);
    uint32_t background;
    std::memcpy(&background, &list.background, sizeof background);
    h.stripe(background, list.items.size(), 0, 0);
    for (const DrawItem& item : list.items) {
        const std::string_view name = item.graphic ? std::string_view(item.graphic->name) : std::string_view();
        const ColorTransform& c = item.colour;
        const Matrix& m = item.world;
        h.stripe(name.size() | uint64_t(item.bitmap != nullptr) << 32, pair(m.a, m.b), pair(m.c, m.d), pair(m.tx, m.ty));
        h.stripe(pair(item.alpha, item.strokeShare), pair(c.rMul, c.gMul), pair(c.bMul, c.aMul), pair(c.rAdd, c.gAdd));
        h.stripe(pair(c.bAdd, c.aAdd), 0, 0, 0);
        h.bytes(name.data(), name.size());
        if (item.bitmap) {
            const Image& b = *item.bitmap;
            h.stripe(uint32_t(b.width), uint32_t(b.height), b.rgba.size(), 0);
            h.bytes(b.rgba.data(), b.rgba.size());
        }
    }
    return h.value();
}

}  // namespace ll
