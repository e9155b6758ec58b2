// row_spans.cpp - classifying image rows into runs.
// Depends on: render/row_spans.h.
#include "engine/render/row_spans.h"

#include <cassert>

namespace ll {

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
            while (x < w && row[size_t(x) * 4 + 3] == 0) ++x;
            if (x == w) break;
            // A run up to the next transparent stretch, split into opaque parts long enough to
            // be worth a copy and blended parts between them.
            int end = x;
            while (end < w && row[size_t(end) * 4 + 3] != 0) ++end;
            int blendStart = x;
            for (int i = x; i < end;) {
                if (row[size_t(i) * 4 + 3] != 255) {
                    ++i;
                    continue;
                }
                int j = i;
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
    return out;
}

}  // namespace ll
