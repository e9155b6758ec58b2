// draw_list.cpp - the hash of a draw list.
//
// The autoplay hashes every frame of a whole play-through (tens of thousands of lists of some
// fifty items each), so the hash works on 64-bit words in four independent lanes, the round of
// xxHash64: a byte-serial hash (each byte waiting for the product of the one before) took
// longer than all the play it checked. Each item is hashed on its own and the items' hashes
// are folded by ItemsHash, so that a part of the tree that has not changed since the frame
// before keeps its value (FramesHash): most of a frame has not.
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

uint64_t load8(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Four lanes fed a stripe of four words at a time; every field is whole words, and a field of
// bytes (a name, a bitmap's pixels) comes with its length, so no two different lists feed the
// same words.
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
    // The bytes and `head` (which holds their number): whole stripes of them, then `head`
    // and the whole words left, then a part word as the last eight bytes (overlapping the word
    // before), so that no byte past the end is read and no copy of unknown size is made.
    void bytes(uint64_t head, const uint8_t* p, size_t n) {
        size_t at = 0;
        for (; at + 32 <= n; at += 32) stripe(load8(p + at), load8(p + at + 8), load8(p + at + 16), load8(p + at + 24));
        uint64_t w[4] = {head, 0, 0, 0};
        int k = 1;
        auto put = [&](uint64_t v) {
            if (k == 4) {
                stripe(w[0], w[1], w[2], w[3]);
                w[0] = w[1] = w[2] = w[3] = 0;
                k = 0;
            }
            w[k++] = v;
        };
        for (; at + 8 <= n; at += 8) put(load8(p + at));
        if (at < n) {
            uint64_t last = 0;
            if (n >= 8) last = load8(p + n - 8);
            else
                for (size_t i = 0; i < n; ++i) last |= uint64_t(p[i]) << (8 * i);
            put(last);
        }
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

uint64_t hashDrawItem(const DrawItem& item) {
    Lanes h(0);
    const std::string_view name = item.graphic ? std::string_view(item.graphic->name) : std::string_view();
    const ColorTransform& c = item.colour;
    const Matrix& m = item.world;
    h.stripe(pair(m.a, m.b), pair(m.c, m.d), pair(m.tx, m.ty), pair(item.alpha, item.strokeShare));
    h.stripe(pair(c.rMul, c.gMul), pair(c.bMul, c.aMul), pair(c.rAdd, c.gAdd), pair(c.bAdd, c.aAdd));
    const auto* letters = reinterpret_cast<const uint8_t*>(name.data());
    const uint64_t head = name.size() | uint64_t(item.bitmap != nullptr) << 32;
    // Most names are 8 to 24 bytes: one stripe with the head, as bytes() would feed it.
    if (name.size() >= 8 && name.size() <= 16)
        h.stripe(head, load8(letters), load8(letters + name.size() - 8), 0);
    else if (name.size() > 16 && name.size() <= 24)
        h.stripe(head, load8(letters), load8(letters + 8), load8(letters + name.size() - 8));
    else
        h.bytes(head, letters, name.size());
    if (item.bitmap) {
        const Image& b = *item.bitmap;
        h.stripe(uint32_t(b.width), uint32_t(b.height), 0, 0);
        h.bytes(b.rgba.size(), b.rgba.data(), b.rgba.size());
    }
    return h.value();
}

uint64_t hashDrawFrame(Color background, const ItemsHash& items, uint64_t seed) {
    Lanes h(seed);
    uint32_t colour;
    std::memcpy(&colour, &background, sizeof colour);
    h.stripe(colour, items.count, items.value, 0);
    return h.value();
}

uint64_t hashDrawList(const DrawList& list, uint64_t seed) {
    ItemsHash items;
    for (const DrawItem& item : list.items) items.add(hashDrawItem(item));
    return hashDrawFrame(list.background, items, seed);
}

}  // namespace ll
