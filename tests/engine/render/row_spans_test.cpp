// row_spans_test.cpp - classifying rows into transparent, opaque and blended runs, and drawing
// through the runs giving the same pixels as drawing without them.
#include "engine/render/row_spans.h"

#include "engine/render/software_compositor.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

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

TEST(RowSpans, RunsAreWhatTheirDefinitionGivesForRowsOfAnyMake) {
    // The scans go two pixels a step; rows of runs of every length, odd and even, starting
    // anywhere, in widths odd and even, give the spans the definition gives: the stretches that
    // are not transparent, their opaque runs of kMinOpaqueRun or more copied, the rest blended.
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int width : {37, 38}) {
        Image img = Image::blank(width, 400);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < width;) {
                const uint8_t alpha = std::array<uint8_t, 3>{0, 90, 255}[next(3)];
                for (int n = int(next(12)) + 1; n > 0 && x < width; --n, ++x) img.pixel(x, y)[3] = alpha;
            }
        const RowSpans spans = RowSpans::of(img);
        for (int y = 0; y < img.height; ++y) {
            std::vector<RowSpans::Span> want;
            for (int x = 0; x < width;) {
                if (img.pixel(x, y)[3] == 0) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < width && img.pixel(end, y)[3] != 0) ++end;
                int blended = x;
                for (int i = x; i < end;) {
                    int j = i;
                    while (j < end && img.pixel(j, y)[3] == 255) ++j;
                    if (j - i >= RowSpans::kMinOpaqueRun) {
                        if (i > blended) want.push_back({uint16_t(blended), uint16_t(i - blended), false});
                        want.push_back({uint16_t(i), uint16_t(j - i), true});
                        blended = j;
                    }
                    i = std::max(j, i + 1);
                }
                if (end > blended) want.push_back({uint16_t(blended), uint16_t(end - blended), false});
                x = end;
            }
            ASSERT_EQ(spans.rowFirst[size_t(y) + 1] - spans.rowFirst[size_t(y)], want.size()) << "row " << y << " width " << width;
            for (size_t k = 0; k < want.size(); ++k) {
                const RowSpans::Span& got = spans.spans[spans.rowFirst[size_t(y)] + k];
                ASSERT_EQ(std::tie(got.x, got.length, got.opaque), std::tie(want[k].x, want[k].length, want[k].opaque))
                    << "row " << y << " width " << width << " span " << k;
            }
        }
    }
}

// The opaque area holds only opaque pixels and most of a plain shape's inside; a shape with
// no opaque inside worth having has none.
TEST(RowSpans, FindsAnOpaqueAreaInside) {
    struct Case {
        const char* what;
        ShapeDef shape;
        Color colour;
        int64_t leastArea;
    };
    const Case cases[] = {
        {"a square", rectShape(2, 2, 60, 40), {200, 80, 20, 255}, 58 * 38},
        {"a disc", circleShape(40, 40, 36), {200, 80, 20, 255}, 2 * 36 * 36 * 9 / 10},
        {"a half-clear disc", circleShape(40, 40, 36), {200, 80, 20, 128}, 0},
        {"a thin bar", rectShape(2, 2, 60, 12), {200, 80, 20, 255}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite s = rasterizeGraphic(graphic({filled(c.shape, c.colour)}), 1, 1, nullptr);
        const RowSpans::Area& a = s.spans.opaqueArea;
        EXPECT_EQ(a.empty(), c.leastArea == 0);
        if (a.empty()) continue;
        EXPECT_GE(int64_t(a.x1 - a.x0) * (a.y1 - a.y0), c.leastArea);
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x) ASSERT_EQ(s.image.pixel(x, y)[3], 255) << x << "," << y;
    }
}

// The hull turns no corner inwards and holds every pixel that shows; a plain square's is its
// four corners, a disc's far less than its square, an empty image's nothing.
TEST(RowSpans, TheHullHoldsEveryVisiblePixelAndNoMore) {
    struct Case {
        const char* what;
        Image image;
        double mostOfBox;  // the hull's area as a share of the image's, at most
    };
    Image ring = rasterizeGraphic(graphic({stroked(circleShape(40, 40, 30), {200, 80, 20, 255}, 6)}), 1, 1, nullptr).image;
    Image square = Image::blank(30, 20);
    square.fill({10, 20, 30, 255});
    Image diagonal = Image::blank(40, 40);
    for (int i = 0; i < 40; ++i) diagonal.pixel(i, i)[3] = 90;
    const Case cases[] = {{"a ring", ring, 0.84}, {"a square", square, 1.0}, {"a diagonal line", diagonal, 0.06},
                          {"nothing", Image::blank(10, 10), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RowSpans::Corner> hull = RowSpans::of(c.image).hull;
        double twiceArea = 0;
        for (size_t i = 0; i < hull.size(); ++i) {
            const RowSpans::Corner &a = hull[i], &b = hull[(i + 1) % hull.size()], &n = hull[(i + 2) % hull.size()];
            twiceArea += double(a.x) * b.y - double(b.x) * a.y;
            EXPECT_GT(int64_t(b.x - a.x) * (n.y - a.y) - int64_t(b.y - a.y) * (n.x - a.x), 0) << "convex at " << i;
        }
        EXPECT_LE(std::fabs(twiceArea) / 2, c.mostOfBox * c.image.width * c.image.height);
        // Each visible pixel's centre lies inside (on the inner side of every edge).
        for (int y = 0; y < c.image.height; ++y)
            for (int x = 0; x < c.image.width; ++x) {
                if (c.image.pixel(x, y)[3] == 0) continue;
                for (size_t i = 0; i < hull.size(); ++i) {
                    const RowSpans::Corner &a = hull[i], &b = hull[(i + 1) % hull.size()];
                    ASSERT_GT((b.x - a.x) * (2 * y + 1 - 2 * a.y) - (b.y - a.y) * (2 * x + 1 - 2 * a.x), 0) << x << "," << y;
                }
            }
    }
    EXPECT_EQ(RowSpans::of(square).hull.size(), 4u);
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
