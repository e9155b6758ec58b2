// frame_damage_test.cpp - what counts as changed between two frames, and that redrawing only
// the changed rectangles gives exactly the pixels of a full redraw, frame after frame.
#include "engine/render/frame_damage.h"
#include "engine/render/software_compositor.h"

#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace ll {
namespace {

using namespace test;

constexpr int kW = 640, kH = 400;  // half the design size: view scale 0.5

struct Pieces {
    GraphicDef square = graphic({filled(rectShape(0, 0, 40, 40), {220, 30, 40, 255})}, "square");
    GraphicDef disc = graphic({filled(circleShape(0, 0, 30), {40, 90, 220, 200}),
                               stroked(circleShape(0, 0, 30), {20, 20, 60, 255}, 6)},
                              "disc");
    Pieces() {
        square.bounds = Rect::fromXYWH(0, 0, 40, 40);
        disc.bounds = Rect::fromXYWH(-33, -33, 66, 66);
    }
};

DrawItem at(const GraphicDef& g, float x, float y) {
    DrawItem item;
    item.graphic = &g;
    item.world = Matrix::translation(x, y);
    return item;
}

int64_t areaOf(const std::vector<PixelRect>& rects) {
    int64_t sum = 0;
    for (const PixelRect& r : rects) sum += r.area();
    return sum;
}

std::string firstDifference(const Image& a, const Image& b);

bool holds(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

TEST(FrameDamage, WhatChangesBetweenTwoFrames) {
    Pieces p;
    DrawList base;
    base.items = {at(p.square, 100, 100), at(p.disc, 600, 300), at(p.square, 1000, 600)};
    struct Case {
        std::string what;
        std::function<void(DrawList&)> change;
        int64_t maxArea;            // of the damage, in target pixels
        std::vector<Point> inside;  // target pixels that must be in it
    };
    const int64_t whole = int64_t(kW) * kH;
    const Case cases[] = {
        {"nothing", [](DrawList&) {}, 0, {}},
        {"one piece moves", [](DrawList& l) { l.items[1].world = Matrix::translation(620, 300); }, 3000,
         {{300, 150}, {318, 150}}},
        // Drawn by whole pixels, a piece changes nothing until its drift reaches another pixel.
        {"a piece drifts within its pixel", [](DrawList& l) { l.items[1].world = Matrix::translation(600.6f, 299.5f); },
         0, {}},
        {"a piece drifts on to the next pixel",
         [](DrawList& l) { l.items[1].world = Matrix::translation(601.2f, 300); }, 2 * 34 * 34, {{284, 150}, {317, 150}}},
        {"a piece is added on top", [&](DrawList& l) { l.items.push_back(at(p.disc, 200, 600)); }, 1500, {{100, 300}}},
        {"a piece is added below the others",
         [&](DrawList& l) { l.items.insert(l.items.begin(), at(p.disc, 200, 600)); }, 1500, {{100, 300}}},
        {"a piece goes", [](DrawList& l) { l.items.erase(l.items.begin() + 1); }, 1500, {{300, 150}}},
        {"two pieces change places in the drawing order",
         [](DrawList& l) { std::swap(l.items[0], l.items[2]); }, 4 * 700, {{60, 60}}},
        {"alpha", [](DrawList& l) { l.items[2].alpha = 0.5f; }, 700, {{510, 310}}},
        {"the colour transform", [](DrawList& l) { l.items[0].colour.rAdd = 255; }, 700, {{60, 60}}},
        {"a share of the strokes", [](DrawList& l) { l.items[1].strokeShare = 0.5f; }, 1500, {{300, 150}}},
        {"the background", [](DrawList& l) { l.background = {0, 0, 0, 255}; }, whole, {{0, 0}, {639, 399}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCache cache;
        DrawList after = base;
        c.change(after);
        const PlacedFrame before = placeFrame(base, kW, kH, 0.5f, {}, cache, nullptr);
        const std::vector<PixelRect> damage =
            damageBetween(before, placeFrame(after, kW, kH, 0.5f, {}, cache, nullptr));
        EXPECT_LE(areaOf(damage), c.maxArea);
        if (c.maxArea == 0) {
            EXPECT_TRUE(damage.empty());
        }
        for (Point q : c.inside) EXPECT_TRUE(holds(damage, int(q.x), int(q.y))) << q.x << "," << q.y;
    }
}

// What changes under an unchanged opaque piece does not show there: the damage leaves out what
// the piece hides, and redrawing that damage still gives the frame drawn whole.
TEST(FrameDamage, AnUnchangedOpaquePieceHidesWhatChangesBelowIt) {
    Pieces p;
    GraphicDef board = graphic({filled(rectShape(0, 0, 400, 300, 40), {250, 240, 200, 255})}, "board");
    board.bounds = Rect::fromXYWH(0, 0, 400, 300);
    struct Case {
        std::string what;
        std::function<void(DrawList&)> change;
        int64_t maxArea;
    };
    // Items: the disc under the board (at 400..800 x 200..500), the board, a square on top.
    const Case cases[] = {
        {"the disc moves inside the board's middle", [](DrawList& l) { l.items[0].world = Matrix::translation(620, 340); }, 0},
        {"the disc moves out from under the board's edge",
         [](DrawList& l) { l.items[0].world = Matrix::translation(420, 250); }, 2 * 40 * 40},
        {"the disc fades under the board", [](DrawList& l) { l.items[0].alpha = 0.3f; }, 0},
        {"the board itself fades: the disc shows through",
         [](DrawList& l) { l.items[1].alpha = 0.5f; }, 206 * 156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList base;
        base.background = {150, 210, 240, 255};
        base.items = {at(p.disc, 600, 350), at(board, 400, 200), at(p.square, 1000, 600)};
        DrawList after = base;
        c.change(after);
        SpriteCache cache, fullCache;
        IncrementalCompositor incremental;
        Image kept = Image::blank(kW, kH);
        incremental.draw(base, kept, 0.5f, {}, cache, nullptr);
        const std::vector<PixelRect> damage = incremental.draw(after, kept, 0.5f, {}, cache, nullptr);
        EXPECT_LE(areaOf(damage), c.maxArea);
        Image whole = Image::blank(kW, kH);
        composite(after, whole, 0.5f, {}, fullCache, nullptr);
        EXPECT_EQ(firstDifference(kept, whole), "");
    }
}

// A turned piece damages the pixels round what it shows, not all of its turned rectangle: a disc
// turning from 40 to 50 degrees, whose turned square is twice its own, damages about its square.
TEST(FrameDamage, ATurnedPieceDamagesOnlyRoundWhatItShows) {
    Pieces p;
    auto turned = [&](float degrees) {
        DrawList list;
        list.background = {150, 210, 240, 255};
        DrawItem item = at(p.disc, 400, 300);
        const float r = degrees * float(M_PI) / 180;
        item.world = Matrix{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 400, 300};
        list.items.push_back(item);
        return list;
    };
    SpriteCache cache;
    const PlacedFrame before = placeFrame(turned(40), kW, kH, 0.5f, {}, cache, nullptr);
    const PlacedFrame after = placeFrame(turned(50), kW, kH, 0.5f, {}, cache, nullptr);
    const int across = int(std::ceil(p.disc.bounds.width() * 0.5f));  // the disc's pixels across
    EXPECT_LE(areaOf(damageBetween(before, after)), int64_t(across + 10) * (across + 10));
}

TEST(FrameDamage, ANewTargetSizeOrViewDamagesEverything) {
    Pieces p;
    DrawList list;
    list.items = {at(p.square, 100, 100)};
    SpriteCache cache;
    const PlacedFrame a = placeFrame(list, kW, kH, 0.5f, {}, cache, nullptr);
    EXPECT_EQ(damageBetween(a, placeFrame(list, kW + 10, kH, 0.5f, {}, cache, nullptr)),
              (std::vector<PixelRect>{{0, 0, kW + 10, kH}}));
    EXPECT_EQ(damageBetween(a, placeFrame(list, kW, kH, 0.5f, {0, 20}, cache, nullptr)),
              (std::vector<PixelRect>{{0, 0, kW, kH}}));
}

TEST(FrameDamage, MergingKeepsFewRectanglesAndGivesTheWholeWhenMostIsCovered) {
    const PixelRect bounds{0, 0, 1000, 1000};
    // Ones overlapping so much that their union adds little become one.
    EXPECT_EQ(mergeDamage({{0, 0, 100, 100}, {20, 20, 120, 120}}, bounds), (std::vector<PixelRect>{{0, 0, 120, 120}}));
    // Ones that overlap only at a corner are cut apart, not joined into the box round both:
    // every pixel of each is held exactly once and nothing else is.
    const std::vector<PixelRect> corner = mergeDamage({{0, 0, 300, 300}, {280, 280, 580, 580}}, bounds);
    int64_t cornerArea = 0;
    for (const PixelRect& r : corner) cornerArea += r.area();
    EXPECT_EQ(cornerArea, 2 * 300 * 300 - 20 * 20);
    for (size_t p = 0; p < corner.size(); ++p)
        for (size_t q = p + 1; q < corner.size(); ++q) EXPECT_TRUE(corner[p].intersected(corner[q]).empty());
    for (const Point at : {Point{0, 0}, Point{299, 299}, Point{280, 580 - 1}, Point{579, 579}, Point{579, 280}})
        EXPECT_TRUE(holds(corner, int(at.x), int(at.y)));
    // Far apart ones stay apart; what lies outside is cut off.
    EXPECT_EQ(mergeDamage({{0, 0, 10, 10}, {900, 900, 1100, 1100}}, bounds),
              (std::vector<PixelRect>{{0, 0, 10, 10}, {900, 900, 1000, 1000}}));
    std::vector<PixelRect> many;
    for (int i = 0; i < 40; ++i) many.push_back({i * 24, (i % 5) * 200, i * 24 + 8, (i % 5) * 200 + 8});
    const std::vector<PixelRect> merged = mergeDamage(many, bounds);
    EXPECT_LE(merged.size(), kMaxDamageRects);
    for (const PixelRect& r : many) EXPECT_TRUE(holds(merged, r.x0, r.y0) && holds(merged, r.x1 - 1, r.y1 - 1));
    EXPECT_EQ(mergeDamage({{0, 0, 800, 800}}, bounds), (std::vector<PixelRect>{bounds}));
    EXPECT_TRUE(mergeDamage({{5, 5, 5, 9}}, bounds).empty());
}

// Where two images of one size first differ, as "x,y"; "" when they are the same.
std::string firstDifference(const Image& a, const Image& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::memcmp(a.pixel(x, y), b.pixel(x, y), 4) != 0) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Random scenes in motion: pieces move, turn, scale, fade, flash, appear, go and change their
// drawing order. Redrawn only where they changed, the frames are those drawn whole.
TEST(FrameDamage, BandsHoldEachPixelOnceWithinTheirSize) {
    struct Case {
        PixelRect rect;
        size_t maxPixels;
        size_t bands;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, 1000, 5},      // ten rows a band
        {{3, 7, 103, 57}, 5000, 1},      // fits in one
        {{0, 0, 100, 55}, 1000, 6},      // the last band shorter
        {{0, 0, 2000, 3}, 1000, 3},      // a row over the size: one row a band
        {{10, 10, 10, 40}, 1000, 0},     // empty
        {{0, 0, 2360, 1640}, size_t(1) << 18, 15},  // a tablet's whole frame in 1 MiB pieces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x0 << "," << c.rect.y0 << " " << c.rect.x1 << "," << c.rect.y1);
        std::vector<PixelRect> bands{{-1, -1, 0, 0}};  // appended after what is there
        appendBands(c.rect, c.maxPixels, bands);
        ASSERT_EQ(bands.size(), c.bands + 1);
        int y = c.rect.y0;
        for (size_t i = 1; i < bands.size(); ++i) {
            const PixelRect& b = bands[i];
            EXPECT_EQ(b.x0, c.rect.x0);
            EXPECT_EQ(b.x1, c.rect.x1);
            EXPECT_EQ(b.y0, y) << "band " << i << " follows the one before";
            EXPECT_TRUE(size_t(b.area()) <= c.maxPixels || b.y1 - b.y0 == 1) << "band " << i;
            y = b.y1;
        }
        EXPECT_EQ(y, c.bands > 0 ? c.rect.y1 : c.rect.y0) << "all rows held";
    }
}

// A screen at rest hands the same list at every step: placed twice (the second settles the
// sprites' scales), then not at all until the list, the view or the target's pixels change.
TEST(FrameDamage, AStillListIsPlacedTwiceAndThenNotUntilSomethingChanges) {
    Pieces p;
    DrawList list;
    list.items = {at(p.square, 100, 100), at(p.disc, 400, 300)};
    SpriteCache cache;
    IncrementalCompositor compositor;
    Image target = Image::blank(kW, kH);
    auto asked = [&] { return cache.stats().hits + cache.stats().rasterized; };
    EXPECT_EQ(areaOf(compositor.draw(list, target, 0.5f, {}, cache, nullptr)), int64_t(kW) * kH);
    EXPECT_TRUE(compositor.draw(list, target, 0.5f, {}, cache, nullptr).empty());
    const size_t placed = asked();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(compositor.draw(list, target, 0.5f, {}, cache, nullptr).empty());
    EXPECT_EQ(asked(), placed) << "nothing placed";
    for (const char* change : {"an item", "the target", "the view"}) {
        SCOPED_TRACE(change);
        const std::string_view what = change;
        if (what == "an item") list.items[1].world.tx += 40;
        if (what == "the target") compositor.invalidate();
        const float scale = what == "the view" ? 0.25f : 0.5f;
        const std::vector<PixelRect>& rects = compositor.draw(list, target, scale, {}, cache, nullptr);
        EXPECT_FALSE(rects.empty());
        if (what == "an item") {
            EXPECT_LT(areaOf(rects), int64_t(kW) * kH / 4) << "only where the disc was and is";
        }
        EXPECT_GT(asked(), placed);
        compositor.draw(list, target, scale, {}, cache, nullptr);
        const size_t again = asked();
        EXPECT_TRUE(compositor.draw(list, target, scale, {}, cache, nullptr).empty());
        EXPECT_EQ(asked(), again);
        if (what == "the view") compositor.draw(list, target, 0.5f, {}, cache, nullptr);
    }
}

// Drawn into the target kept, or piece by piece into buffers copied to a canvas.
TEST(FrameDamage, RedrawingTheDamageGivesTheFramesOfFullRedraws) {
    Pieces p;
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    DrawList list;
    list.background = {150, 210, 240, 255};
    for (int i = 0; i < 12; ++i) list.items.push_back(at(i % 2 ? p.disc : p.square, uniform(0, 1280), uniform(0, 800)));

    SpriteCache incrementalCache, fullCache, piecesCache;
    IncrementalCompositor incremental, inPieces;
    Image kept = Image::blank(kW, kH);
    // As the web page draws: the rectangles cut into bands, each drawn into a buffer of its own
    // size and copied into the canvas (here an image), no picture of the whole frame kept.
    Image canvas = Image::blank(kW, kH), piece;
    auto drawInPieces = [&](const DrawList& frameList) {
        std::vector<PixelRect> bands;
        for (const PixelRect& r : inPieces.place(frameList, kW, kH, 0.5f, {}, piecesCache, nullptr))
            appendBands(r, 3000, bands);
        for (const PixelRect& band : bands) {
            piece = Image::blank(band.x1 - band.x0, band.y1 - band.y0);
            std::memset(piece.rgba.data(), 0x5a, piece.rgba.size());  // whatever the buffer held before
            PixelTarget target(piece);
            target.left = band.x0;
            target.top = band.y0;
            inPieces.drawPiece(target, std::span<const PixelRect>(&band, 1), piecesCache, nullptr);
            for (int y = band.y0; y < band.y1; ++y)
                std::memcpy(canvas.pixel(band.x0, y), piece.pixel(0, y - band.y0), size_t(piece.width) * 4);
        }
    };
    int64_t redrawn = 0;
    const int kFrames = 120;
    for (int frame = 0; frame < kFrames; ++frame) {
        const size_t n = list.items.size();
        switch (frame % 6) {
        case 0: list.items[size_t(frame) % n].world = Matrix::translation(uniform(-40, 1280), uniform(-40, 800)); break;
        case 1: {
            const float r = uniform(0, 3);
            list.items[(size_t(frame) * 7) % n].world =
                Matrix{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), uniform(0, 1280), uniform(0, 800)};
            break;
        }
        case 2: list.items[(size_t(frame) * 3) % n].alpha = uniform(0, 1); break;
        case 3: list.items[(size_t(frame) * 5) % n].colour.gAdd = uniform(0, 255); break;
        case 4:
            if (n > 6) list.items.erase(list.items.begin() + std::ptrdiff_t(size_t(frame) % n));
            else list.items.push_back(at(p.disc, uniform(0, 1280), uniform(0, 800)));
            break;
        case 5: std::swap(list.items[0], list.items[n - 1]); break;
        }
        // Every third frame nothing changes, for two frames (the second is not placed at all).
        const int repeats = frame % 3 == 0 ? 3 : 1;
        for (int r = 0; r < repeats; ++r) {
            const std::vector<PixelRect>& rects = incremental.draw(list, kept, 0.5f, {}, incrementalCache, nullptr);
            if (r >= 1) {
                EXPECT_TRUE(rects.empty()) << "frame " << frame << ": the same frame again";
            }
            redrawn += areaOf(rects);
            drawInPieces(list);
            Image whole = Image::blank(kW, kH);
            composite(list, whole, 0.5f, {}, fullCache, nullptr);
            ASSERT_EQ(firstDifference(kept, whole), "") << "frame " << frame;
            ASSERT_EQ(firstDifference(canvas, whole), "") << "frame " << frame << ", drawn in pieces";
        }
    }
    EXPECT_LT(redrawn, int64_t(kW) * kH * kFrames / 2) << "most of each frame is left as it was";
}

}  // namespace
}  // namespace ll
