// row_spans.h - where each row of a premultiplied image is transparent, opaque or partly
// covered, so that drawing it can skip the first, copy the second and blend only the rest.
// Computed once per cached sprite.
// Depends on: core/image.h.
#pragma once

#include "engine/core/image.h"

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
    // A large rectangle [x0, x1) x [y0, y1) of pixels that are all opaque, found from the opaque
    // runs round the middle rows (not always the largest there is); empty (all 0) when none is
    // worth having. What is drawn under an unchanged copy of the image there never shows.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    Area opaqueArea;
    // The convex hull of the pixels that are not fully transparent, as corners of pixels (x, y
    // in pixel edges, in order round it; empty for an empty image): a
    // turned copy of the image changes no pixel outside what the hull turns into, which is often
    // much less than the turned rectangle of the whole image (a ring of rays, a cross of sails).
    struct Corner {
        int x = 0, y = 0;
    };
    std::vector<Corner> hull;

    // The spans of an image no wider than 65535 pixels.
    static RowSpans of(const Image& image);
    // Whether row y (of the image) has one opaque run over all of [x0, x1).
    bool opaqueOver(int y, int x0, int x1) const;
    bool empty() const { return rowFirst.empty(); }
    size_t bytes() const {
        return spans.size() * sizeof(Span) + rowFirst.size() * sizeof(uint32_t) + hull.size() * sizeof(Corner);
    }
};

}  // namespace ll
