// row_spans.cpp - classifying image rows into runs.
// Depends on: render/row_spans.h.
#include "engine/render/row_spans.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace ll {

namespace {

// The opaque rectangle of `spans` (see RowSpans::opaqueArea): each of a few rows round the
// middle gives its longest opaque run; that run, and narrower ones about its middle, grow up and
// down while the rows above and below are opaque over them; the largest area wins.
RowSpans::Area findOpaqueArea(const RowSpans& spans, int height) {
    RowSpans::Area best;
    int64_t bestArea = 0;
    for (int seed : {height / 2, height * 2 / 5, height * 3 / 5, height / 3, height * 2 / 3}) {
        if (seed < 0 || seed >= height) continue;
        int runX = 0, runLength = 0;
        for (uint32_t i = spans.rowFirst[size_t(seed)]; i < spans.rowFirst[size_t(seed) + 1]; ++i) {
            const RowSpans::Span& span = spans.spans[i];
            if (span.opaque && span.length > runLength) runX = span.x, runLength = span.length;
        }
        if (runLength == 0) continue;
        for (int share : {8, 7, 6, 5, 4, 3}) {  // eighths of the run, about its middle
            const int width = runLength * share / 8, x0 = runX + (runLength - width) / 2, x1 = x0 + width;
            if (width <= 0) continue;
            int y0 = seed, y1 = seed + 1;
            while (y0 > 0 && spans.opaqueOver(y0 - 1, x0, x1)) --y0;
            while (y1 < height && spans.opaqueOver(y1, x0, x1)) ++y1;
            const int64_t area = int64_t(width) * (y1 - y0);
            if (area > bestArea) bestArea = area, best = {x0, y0, x1, y1};
        }
    }
    // Smaller ones would cut the damage into pieces for too little.
    constexpr int64_t kLeastArea = 32 * 32;
    return bestArea >= kLeastArea ? best : RowSpans::Area{};
}

// The convex hull of the rows' extents, [first span's x, last span's end) x [y, y + 1) each:
// a monotone chain over their corners (already in order of y; sorted by x, then y).
std::vector<RowSpans::Corner> findHull(const RowSpans& spans, int height) {
    using Corner = RowSpans::Corner;
    std::vector<Corner> corners;
    for (int y = 0; y < height; ++y) {
        const uint32_t first = spans.rowFirst[size_t(y)], end = spans.rowFirst[size_t(y) + 1];
        if (first == end) continue;
        const int x0 = spans.spans[first].x, x1 = spans.spans[end - 1].x + spans.spans[end - 1].length;
        corners.insert(corners.end(), {{x0, y}, {x0, y + 1}, {x1, y}, {x1, y + 1}});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (corners.size() < 3) return corners;
    auto turn = [](const Corner& o, const Corner& a, const Corner& b) {
        return int64_t(a.x - o.x) * (b.y - o.y) - int64_t(a.y - o.y) * (b.x - o.x);
    };
    std::vector<Corner> hull(2 * corners.size());
    size_t k = 0;
    for (const Corner& c : corners) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], c) <= 0) --k;
        hull[k++] = c;
    }
    for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    hull.resize(k - 1);  // the last is the first again
    return hull;
}

// The alpha bytes of pixels x and x + 1 of a row, in place in a 64-bit word (the others
// cleared): the scans below look at two pixels a step.
constexpr uint64_t kPairAlphaMask = 0xFF000000FF000000ull;
constexpr uint64_t kPairOpaque = kPairAlphaMask;
uint64_t pairAlpha(const uint8_t* row, int x) {
    uint64_t bits;
    std::memcpy(&bits, row + size_t(x) * 4, sizeof bits);
    return bits & kPairAlphaMask;
}
bool bothPainted(uint64_t alphas) { return (alphas & 0xFF000000ull) != 0 && (alphas >> 32) != 0; }

}  // namespace

bool RowSpans::opaqueOver(int y, int x0, int x1) const {
    for (uint32_t i = rowFirst[size_t(y)]; i < rowFirst[size_t(y) + 1]; ++i) {
        const Span& span = spans[i];
        if (span.x > x0) return false;
        if (span.opaque && span.x + span.length >= x1) return true;
    }
    return false;
}

RowSpans RowSpans::of(const Image& image) {
    assert(image.width <= 65535 && "row spans hold 16-bit positions");
    RowSpans out;
    out.rowFirst.reserve(size_t(image.height) + 1);
    for (int y = 0; y < image.height; ++y) {
        out.rowFirst.push_back(uint32_t(out.spans.size()));
        const uint8_t* row = image.pixel(0, y);
        int x = 0;
        const int w = image.width;
        while (x < w) {
            while (x + 1 < w && pairAlpha(row, x) == 0) x += 2;
            while (x < w && row[size_t(x) * 4 + 3] == 0) ++x;
            if (x == w) break;
            // A run up to the next transparent stretch, split into opaque parts long enough to
            // be worth a copy and blended parts between them.
            int end = x;
            while (end + 1 < w && bothPainted(pairAlpha(row, end))) end += 2;
            while (end < w && row[size_t(end) * 4 + 3] != 0) ++end;
            int blendStart = x;
            for (int i = x; i < end;) {
                if (row[size_t(i) * 4 + 3] != 255) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j + 1 < end && pairAlpha(row, j) == kPairOpaque) j += 2;
                while (j < end && row[size_t(j) * 4 + 3] == 255) ++j;
                if (j - i >= kMinOpaqueRun) {
                    if (i > blendStart) out.spans.push_back({uint16_t(blendStart), uint16_t(i - blendStart), false});
                    out.spans.push_back({uint16_t(i), uint16_t(j - i), true});
                    blendStart = j;
                }
                i = j;
            }
            if (end > blendStart) out.spans.push_back({uint16_t(blendStart), uint16_t(end - blendStart), false});
            x = end;
        }
    }
    out.rowFirst.push_back(uint32_t(out.spans.size()));
    out.opaqueArea = findOpaqueArea(out, image.height);
    out.hull = findHull(out, image.height);
    return out;
}

}  // namespace ll
