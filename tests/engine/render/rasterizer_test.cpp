// rasterizer_test.cpp - coverage of exact shapes, fill rules, gradients and clipping.
#include "engine/render/rasterizer.h"

#include "engine/render/pixel_ops.h"
#include "tests/engine/render/coverage.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ll {
namespace {

using namespace test;

Polyline polygon(std::vector<Point> points) { return {std::move(points), true}; }

Polyline circlePolygon(Point c, float r, int n = 720) {
    Polyline p;
    p.closed = true;
    for (int i = 0; i < n; ++i) {
        float a = 2 * std::numbers::pi_v<float> * float(i) / float(n);
        p.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// A five-pointed star drawn in one stroke, its points on the ellipse of radii rx, ry round c.
Polyline starPolygon(Point c, float rx, float ry) {
    Polyline p;
    p.closed = true;
    for (int i = 0; i < 5; ++i) {
        float a = -std::numbers::pi_v<float> / 2 + float(i) * 4 * std::numbers::pi_v<float> / 5;
        p.points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return p;
}

class RasterizerTest : public ::testing::Test {
protected:
    Image fill(int w, int h, std::vector<Polyline> polys, FillRule rule = FillRule::NonZero,
               Paint paint = solid({255, 255, 255, 255})) {
        Image img = Image::blank(w, h);
        rasterizer.fill(img, polys, rule, paint, {});
        return img;
    }
    Rasterizer rasterizer;
};

TEST_F(RasterizerTest, PartlyCoveredPixelsGetTheirExactArea) {
    // Vertical edge through the middle of column 10, horizontal one through row 5.
    Image a = fill(16, 16, {polygon({{2, 2.5f}, {10.5f, 2.5f}, {10.5f, 12}, {2, 12}})});
    EXPECT_NEAR(alphaAt(a, 10, 6), 128, 1);
    EXPECT_NEAR(alphaAt(a, 5, 2), 128, 1);
    EXPECT_NEAR(alphaAt(a, 10, 2), 64, 1);  // a quarter in the corner
    // A diagonal edge cutting pixels corner to corner covers each of them by half.
    Image b = fill(16, 16, {polygon({{0, 0}, {16, 16}, {0, 16}})});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(alphaAt(b, i, i), 128, 1) << i;
    EXPECT_EQ(alphaAt(b, 3, 9), 255);
    EXPECT_EQ(alphaAt(b, 9, 3), 0);
    // A shallow edge crossing many columns in one row: coverage falls off linearly.
    Image c = fill(40, 4, {polygon({{0, 1}, {32, 2}, {32, 4}, {0, 4}})});
    for (int x = 0; x < 32; ++x) EXPECT_NEAR(alphaAt(c, x, 1), 255 * (1 - (x + 0.5) / 32), 1.01) << x;
}

TEST_F(RasterizerTest, SquareIsSolidInsideAndEmptyOutside) {
    Image img = fill(20, 20, {polygon({{4, 4}, {14, 4}, {14, 14}, {4, 14}})});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 4 && x < 14 && y >= 4 && y < 14;
            ASSERT_EQ(alphaAt(img, x, y), inside ? 255 : 0) << x << "," << y;
        }
    // Winding the other way round changes nothing.
    Image reversed = fill(20, 20, {polygon({{4, 4}, {4, 14}, {14, 14}, {14, 4}})});
    EXPECT_EQ(reversed.rgba, img.rgba);
}

TEST_F(RasterizerTest, CircleCoverageIsItsArea) {
    for (float r : {3.3f, 10.0f, 27.6f}) {
        Image img = fill(64, 64, {circlePolygon({31.7f, 32.2f}, r)});
        double area = std::numbers::pi * r * r;
        EXPECT_NEAR(totalCoverage(img), area, area * 0.01) << r;
    }
}

TEST_F(RasterizerTest, FillRulesDifferOnASelfOverlappingStar) {
    // A five-pointed star drawn in one stroke: its centre pentagon winds twice.
    const Polyline star = starPolygon({32, 32}, 28, 28);
    Image nonZero = fill(64, 64, {star}, FillRule::NonZero);
    Image evenOdd = fill(64, 64, {star}, FillRule::EvenOdd);
    EXPECT_EQ(alphaAt(nonZero, 32, 32), 255);
    EXPECT_EQ(alphaAt(evenOdd, 32, 32), 0);
    EXPECT_EQ(alphaAt(nonZero, 32, 8), 255);  // the top point
    EXPECT_EQ(alphaAt(evenOdd, 32, 8), 255);
    // Both rules agree on a simple polygon, and two nested squares wound the same way make a
    // hole only under even-odd.
    std::vector<Polyline> nested = {polygon({{2, 2}, {30, 2}, {30, 30}, {2, 30}}), polygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}})};
    EXPECT_EQ(alphaAt(fill(32, 32, nested, FillRule::NonZero), 15, 15), 255);
    EXPECT_EQ(alphaAt(fill(32, 32, nested, FillRule::EvenOdd), 15, 15), 0);
    EXPECT_EQ(alphaAt(fill(32, 32, nested, FillRule::EvenOdd), 5, 15), 255);
}

TEST_F(RasterizerTest, LinearGradientRunsBetweenItsEndsAndClampsBeyond) {
    Paint g = linear({10, 0}, {90, 0}, {255, 0, 0, 255}, {0, 0, 255, 255});
    Image img = fill(100, 4, {polygon({{0, 0}, {100, 0}, {100, 4}, {0, 4}})}, FillRule::NonZero, g);
    // Pixel centres before 10 take the first stop, after 90 the last.
    EXPECT_EQ(img.straight(2, 1), (Color{255, 0, 0, 255}));
    EXPECT_EQ(img.straight(9, 1), (Color{255, 0, 0, 255}));
    EXPECT_EQ(img.straight(10, 1).r, 253);
    EXPECT_EQ(img.straight(89, 1).b, 253);
    EXPECT_EQ(img.straight(90, 1), (Color{0, 0, 255, 255}));
    EXPECT_EQ(img.straight(97, 1), (Color{0, 0, 255, 255}));
    Color mid = img.straight(50, 1);
    EXPECT_NEAR(mid.r, 124, 2);
    EXPECT_NEAR(mid.b, 131, 2);
    // The paint's units are mapped to pixels: at twice the scale the same gradient ends at 180.
    Image big = Image::blank(200, 2);
    rasterizer.fill(big, {polygon({{0, 0}, {200, 0}, {200, 2}, {0, 2}})}, FillRule::NonZero, g, Matrix::scaling(2, 2));
    EXPECT_EQ(big.straight(19, 0).r, 255);
    EXPECT_EQ(big.straight(185, 0), (Color{0, 0, 255, 255}));
    // Translucent stops stay premultiplied.
    Paint fade = linear({0, 0}, {0, 10}, {255, 255, 255, 255}, {255, 255, 255, 0});
    Image f = fill(2, 10, {polygon({{0, 0}, {2, 0}, {2, 10}, {0, 10}})}, FillRule::NonZero, fade);
    for (int y = 0; y < 10; ++y) EXPECT_LE(f.pixel(0, y)[0], f.pixel(0, y)[3]);
    EXPECT_GT(alphaAt(f, 0, 0), 240);
    EXPECT_LT(alphaAt(f, 0, 9), 15);
}

TEST_F(RasterizerTest, PolygonsReachingOutsideAreClipped) {
    Image img = fill(10, 10, {polygon({{-30, -20}, {40, -25}, {45, 35}, {-35, 40}})});
    for (int i = 3; i < int(img.rgba.size()); i += 4) ASSERT_EQ(img.rgba[size_t(i)], 255);
    // A triangle whose left part is cut away keeps the coverage of what is inside.
    Image cut = fill(10, 10, {polygon({{-10, 0}, {10, 10}, {-10, 10}})});
    EXPECT_NEAR(totalCoverage(cut), 25, 0.1);
    Image none = fill(10, 10, {polygon({{20, 20}, {30, 20}, {30, 30}})});
    EXPECT_EQ(totalCoverage(none), 0);
}

TEST_F(RasterizerTest, BlendsSourceOverWhatIsThere) {
    Image img = Image::blank(4, 4);
    img.fill({0, 0, 255, 255});
    rasterizer.fill(img, {polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}})}, FillRule::NonZero, solid({255, 0, 0, 128}), {});
    Color c = img.straight(1, 1);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.b, 127, 1);
    EXPECT_EQ(c.a, 255);
}


TEST_F(RasterizerTest, EveryPixelIsItsCoverageTimesThePaintThere) {
    // Runs of pixels inside a shape are painted in one go: each pixel must still be what its own
    // coverage (a fill in opaque white) makes of the paint's colour there (the paint over the
    // whole image) drawn over the backdrop, exactly. Shapes with holes, self-overlaps, slivers
    // and parts outside the image; gradients along x, along y, slanted and translucent.
    const std::vector<std::vector<Polyline>> shapes = {
        {circlePolygon({20.3f, 19.6f}, 15.2f, 90)},
        {starPolygon({24, 20}, 30, 22)},
        {polygon({{-9, -3}, {60, 1.5f}, {52, 44}, {3.25f, 30}}), polygon({{12, 12}, {30, 12.5f}, {30, 25}, {12, 25}})},
        {polygon({{2, 3}, {45, 3.4f}, {45, 3.9f}, {2, 4.1f}}), polygon({{20.5f, 0}, {21, 0}, {21.2f, 40}, {20.6f, 40}})},
    };
    const Color white{255, 255, 255, 255};
    const std::vector<Paint> paints = {
        solid({200, 40, 90, 255}),
        solid({30, 120, 250, 140}),
        linear({0, 0}, {48, 0}, {255, 0, 0, 255}, {0, 0, 255, 255}),
        linear({0, 4}, {0, 36}, {250, 250, 20, 255}, {20, 90, 20, 90}),
        linear({5, 2}, {40, 30}, {0, 0, 0, 0}, {255, 128, 0, 255}),
    };
    const std::vector<Polyline> everything = {polygon({{0, 0}, {48, 0}, {48, 40}, {0, 40}})};
    for (size_t si = 0; si < shapes.size(); ++si)
        for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
            const Image coverage = fill(48, 40, shapes[si], rule, solid(white));
            for (size_t pi = 0; pi < paints.size(); ++pi) {
                const Image colour = fill(48, 40, everything, FillRule::NonZero, paints[pi]);
                Image drawn = Image::blank(48, 40);
                drawn.fill({90, 60, 30, 255});
                const Image backdrop = drawn;
                rasterizer.fill(drawn, shapes[si], rule, paints[pi], {});
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 48; ++x) {
                        uint8_t want[4];
                        pixel::store(want, pixel::load(backdrop.pixel(x, y)));
                        pixel::blendOver(want, pixel::scale(pixel::load(colour.pixel(x, y)), uint32_t(alphaAt(coverage, x, y))));
                        ASSERT_EQ(pixel::load(drawn.pixel(x, y)), pixel::load(want))
                            << "shape " << si << " rule " << int(rule) << " paint " << pi << " at " << x << "," << y;
                    }
            }
        }
}

}  // namespace
}  // namespace ll
