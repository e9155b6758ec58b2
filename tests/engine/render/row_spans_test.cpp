// row_spans_test.cpp - classifying rows into transparent, opaque and blended runs, and drawing
// through the runs giving the same pixels as drawing without them.
#include "engine/render/row_spans.h"

#include "engine/render/software_compositor.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

using namespace test;

TEST(RowSpans, SplitsRowsIntoRuns) {
    // One row: 2 clear, 1 half, 10 opaque, 1 half, 3 opaque (too short to copy), 1 half, 2 clear.
    const uint8_t alphas[] = {0, 0, 128, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 128, 255, 255, 255, 128, 0, 0};
    Image img = Image::blank(20, 2);
    for (int x = 0; x < 20; ++x) img.pixel(x, 0)[3] = alphas[x];
    RowSpans spans = RowSpans::of(img);
    ASSERT_EQ(spans.rowFirst, (std::vector<uint32_t>{0, 3, 3}));
    auto is = [&](size_t i, int x, int length, bool opaque) {
        EXPECT_EQ(spans.spans[i].x, x) << i;
        EXPECT_EQ(spans.spans[i].length, length) << i;
        EXPECT_EQ(spans.spans[i].opaque, opaque) << i;
    };
    is(0, 2, 1, false);
    is(1, 3, 10, true);
    is(2, 13, 5, false);
}

TEST(RowSpans, DrawingThroughSpansChangesNoPixel) {
    GraphicDef g = graphic({stroked(filled(circleShape(20, 20, 14), {200, 80, 20, 255}), {20, 20, 60, 255}, 5),
                            filled(rectShape(5, 30, 30, 6), {0, 120, 255, 140})});
    Sprite s = rasterizeGraphic(g, 1, 1, nullptr);
    for (float alpha : {1.0f, 0.5f}) {
        for (Matrix m : {Matrix::translation(-7, 3), Matrix::translation(30, 25)}) {
            Image with = Image::blank(60, 50), without = Image::blank(60, 50);
            with.fill({40, 200, 90, 255});
            without.fill({40, 200, 90, 255});
            drawImage(with, s.image, m, alpha, {}, {0, 0, 60, 50}, &s.spans);
            drawImage(without, s.image, m, alpha, {}, {0, 0, 60, 50});
            EXPECT_EQ(with.rgba, without.rgba);
        }
    }
}

}  // namespace
}  // namespace ll
