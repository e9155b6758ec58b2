// draw_list.cpp - the hash of a draw list.
#include "engine/render/draw_list.h"

#include "engine/core/image.h"

#include <cstring>
#include <string_view>

namespace ll {
namespace {

class Fnv {
public:
    explicit Fnv(uint64_t seed) : m_h(seed) {}
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) m_h = (m_h ^ p[i]) * 0x100000001b3ull;
    }
    void word(uint32_t v) { bytes(&v, sizeof v); }
    // By bits, so that -0 and 0 (which draw alike) still tell two runs apart: a determinism
    // check wants to see the first difference, not the first visible one.
    void real(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        word(bits);
    }
    void text(std::string_view s) {
        word(uint32_t(s.size()));
        bytes(s.data(), s.size());
    }
    uint64_t value() const { return m_h; }

private:
    uint64_t m_h;
};

}  // namespace

uint64_t hashDrawList(const DrawList& list, uint64_t seed) {
    Fnv h(seed);
    h.bytes(&list.background, sizeof list.background);
    h.word(uint32_t(list.items.size()));
    for (const DrawItem& item : list.items) {
        h.text(item.graphic ? std::string_view(item.graphic->name) : std::string_view());
        if (item.bitmap) {
            h.word(uint32_t(item.bitmap->width));
            h.word(uint32_t(item.bitmap->height));
            h.bytes(item.bitmap->rgba.data(), item.bitmap->rgba.size());
        }
        for (float v : {item.world.a, item.world.b, item.world.c, item.world.d, item.world.tx, item.world.ty}) h.real(v);
        h.real(item.alpha);
        const ColorTransform& c = item.colour;
        for (float v : {c.rMul, c.gMul, c.bMul, c.aMul, c.rAdd, c.gAdd, c.bAdd, c.aAdd}) h.real(v);
        h.real(item.strokeShare);
    }
    return h.value();
}

}  // namespace ll
