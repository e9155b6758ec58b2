// row_spans.h - where each row of a premultiplied image is transparent, opaque or partly
// covered, so that drawing it can skip the first, copy the second and blend only the rest.
// Computed once per cached sprite.
// Depends on: render/image.h.
#pragma once

#include "engine/render/image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ll {

struct RowSpans {
    // A run of pixels [x, x + length) of one row that is not fully transparent. An opaque run
    // has alpha 255 throughout; a blended one may hold any alpha, transparent pixels included
    // (runs shorter than kMinOpaqueRun are folded into their neighbours).
    struct Span {
        uint16_t x = 0;
        uint16_t length = 0;
        bool opaque = false;
    };
    static constexpr int kMinOpaqueRun = 8;

    std::vector<Span> spans;
    std::vector<uint32_t> rowFirst;  // the spans of row y are [rowFirst[y], rowFirst[y + 1])

    // The spans of an image no wider than 65535 pixels.
    static RowSpans of(const Image& image);
    bool empty() const { return rowFirst.empty(); }
    size_t bytes() const { return spans.size() * sizeof(Span) + rowFirst.size() * sizeof(uint32_t); }
};

}  // namespace ll
