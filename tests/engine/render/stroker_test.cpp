// stroker_test.cpp - stroke outlines (width, caps, joins, dots, crossings) and partial strokes,
// checked on what they rasterize to.
#include "engine/render/stroker.h"

#include "engine/render/rasterizer.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/coverage.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ll {
namespace {

using namespace test;
constexpr double kPi = std::numbers::pi;

Image strokeInto(int w, int h, std::vector<Polyline> lines, float width) {
    Image img = Image::blank(w, h);
    Rasterizer r;
    r.fill(img, strokeOutline(lines, width / 2, 0.02f), FillRule::NonZero, solid({0, 0, 0, 255}), {});
    return img;
}

Polyline open(std::vector<Point> points) { return {std::move(points), false}; }

TEST(Stroke, HasItsWidthAcrossAndRoundCapsAtTheEnds) {
    Image img = strokeInto(64, 40, {open({{12, 20}, {52, 20}})}, 8);
    // Across the middle: exactly 8 rows, from 16 to 23.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(alphaAt(img, 32, y), y >= 16 && y < 24 ? 255 : 0) << y;
    // The caps reach half the width past each end, along the line only.
    EXPECT_EQ(alphaAt(img, 9, 19), 255);
    EXPECT_EQ(alphaAt(img, 7, 20), 0);
    EXPECT_EQ(alphaAt(img, 54, 19), 255);
    EXPECT_EQ(alphaAt(img, 56, 19), 0);
    EXPECT_LT(alphaAt(img, 8, 16), 128);  // round, not square: the cap's corner is empty
    double area = 40 * 8 + kPi * 4 * 4;
    EXPECT_NEAR(totalCoverage(img), area, area * 0.01);
}

TEST(Stroke, JoinsAreRoundAndSharpTurnsLeaveNoHoles) {
    // A right angle: the outer corner is rounded, the inner one sharp.
    Image corner = strokeInto(64, 64, {open({{10, 10}, {40, 10}, {40, 50}})}, 10);
    // Two segments less the square they share at the inner corner, two half-disc caps and a
    // quarter-disc join.
    double area = 30 * 10 + 40 * 10 - 5 * 5 + kPi * 25 * (1 + 0.25);
    EXPECT_NEAR(totalCoverage(corner), area, area * 0.01);
    EXPECT_EQ(alphaAt(corner, 35, 14), 255);  // inner corner
    EXPECT_EQ(alphaAt(corner, 44, 6), 0);     // outer corner cut round
    // Zigzags with very sharp turns, and a line doubling back on itself, stay solid along the
    // line and round at the tips.
    Image zig = strokeInto(64, 64, {open({{5, 32}, {58, 30}, {6, 34}, {57, 36}})}, 6);
    for (int x = 8; x < 56; ++x) EXPECT_EQ(alphaAt(zig, x, 33), 255) << x;
    Image back = strokeInto(64, 16, {open({{10, 8}, {50, 8}, {30, 8}})}, 6);
    EXPECT_NEAR(totalCoverage(back), 40 * 6 + kPi * 9, 3);
}

TEST(Stroke, ClosedLinesAreRingsAndCrossingsStayFilled) {
    // The ring of a square: the outer edge rounded, the inside a clean square hole.
    Polyline square{{{16, 16}, {48, 16}, {48, 48}, {16, 48}}, true};
    Image ring = strokeInto(64, 64, {square}, 8);
    double area = (40.0 * 40 - 4 * 16 + kPi * 16) - 24.0 * 24;
    EXPECT_NEAR(totalCoverage(ring), area, area * 0.01);
    EXPECT_EQ(alphaAt(ring, 32, 32), 0);
    EXPECT_EQ(alphaAt(ring, 20, 19), 255);
    // A figure eight winds round its crossing both ways; the stroke is solid there.
    Polyline eight{{{10, 10}, {54, 54}, {54, 10}, {10, 54}}, true};
    Image x = strokeInto(64, 64, {eight}, 6);
    EXPECT_EQ(alphaAt(x, 32, 32), 255);
    EXPECT_EQ(alphaAt(x, 32, 20), 0);
}

TEST(Stroke, APointIsADot) {
    Image dot = strokeInto(32, 32, {open({{16, 16}})}, 12);
    EXPECT_NEAR(totalCoverage(dot), kPi * 36, kPi * 36 * 0.01);
    Image repeated = strokeInto(32, 32, {{{{16, 16}, {16, 16}, {16, 16}}, true}}, 12);
    EXPECT_EQ(repeated.rgba, dot.rgba);
}

TEST(Trim, CutsLinesToALengthInOrder) {
    std::vector<Polyline> lines = {open({{0, 0}, {10, 0}}), {{{0, 5}, {10, 5}, {10, 15}}, true}};
    EXPECT_TRUE(trimPolylines(lines, 0).empty());
    std::vector<Polyline> half = trimPolylines(lines, 5);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half[0].points.back().x, 5);
    std::vector<Polyline> first = trimPolylines(lines, 10);
    ASSERT_EQ(first.size(), 1u);
    // Into the closed triangle (perimeter 20 + sqrt 200): past its second corner it is open.
    std::vector<Polyline> most = trimPolylines(lines, 10 + 25);
    ASSERT_EQ(most.size(), 2u);
    EXPECT_FALSE(most[1].closed);
    ASSERT_EQ(most[1].points.size(), 4u);
    EXPECT_NEAR(polylineLength(most), 35, 1e-4);
    std::vector<Polyline> all = trimPolylines(lines, 1000);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[1].closed);
}

// Two equal strokes in two shapes, as a letter's strokes are.
GraphicDef twoStrokes() {
    return graphic({stroked(pathShape("M10 10 L50 10"), {0, 0, 0, 255}, 6),
                    stroked(pathShape("M10 40 L50 40"), {0, 0, 0, 255}, 6)});
}

TEST(PartialStroke, DrawsTheFirstShareOfTheTotalLengthInShapeOrder) {
    GraphicDef g = twoStrokes();
    Sprite full = rasterizeGraphic(g, 1, 1, nullptr);
    ASSERT_FALSE(full.image.empty());
    // The alpha of the sprite pixel at graphic point (x, y); 0 outside the sprite.
    auto at = [](const Sprite& s, float x, float y) {
        int px = int(x + s.origin.x), py = int(y + s.origin.y);
        bool inside = px >= 0 && py >= 0 && px < s.image.width && py < s.image.height;
        return inside ? alphaAt(s.image, px, py) : 0;
    };
    EXPECT_EQ(at(full, 30, 10), 255);
    EXPECT_EQ(at(full, 30, 40), 255);

    EXPECT_TRUE(rasterizeGraphic(g, 1, 0, nullptr).image.empty());

    Sprite half = rasterizeGraphic(g, 1, 0.5f, nullptr);
    EXPECT_EQ(at(half, 30, 10), 255);
    EXPECT_EQ(at(half, 49, 10), 255);
    EXPECT_NEAR(totalCoverage(half.image), 40 * 6 + kPi * 9, 3);  // only the first line

    Sprite quarter = rasterizeGraphic(g, 1, 0.25f, nullptr);
    EXPECT_EQ(at(quarter, 25, 10), 255);
    EXPECT_EQ(at(quarter, 35, 10), 0);  // cut at 30, with its round cap to 33

    Sprite most = rasterizeGraphic(g, 1, 0.75f, nullptr);
    EXPECT_EQ(at(most, 25, 40), 255);
    EXPECT_EQ(at(most, 35, 40), 0);
    // Fills are not part of the share.
    GraphicDef filledToo = g;
    filledToo.shapes.push_back(filled(circleShape(30, 25, 4), {255, 0, 0, 255}));
    Sprite fillOnly = rasterizeGraphic(filledToo, 1, 0, nullptr);
    EXPECT_NEAR(totalCoverage(fillOnly.image), kPi * 16, 0.5);
}

}  // namespace
}  // namespace ll
