// sprite_cache_test.cpp - keys (scale and share steps), settled scales, the byte budget, a frame's sprites kept, idle sprites dropped.
#include "engine/render/sprite_cache.h"

#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace ll {
namespace {

using namespace test;

GraphicDef square(float size, const char* name) {
    // Bounds are set as the art loader sets them.
    GraphicDef g = graphic({filled(rectShape(0, 0, size, size), {0, 0, 0, 255})}, name);
    g.bounds = Rect::fromXYWH(0, 0, size, size);
    return g;
}

TEST(SpriteCache, NearbyScalesAndSharesShareOneSprite) {
    GraphicDef g = square(30, "a");
    SpriteCache cache;
    const Sprite* first = &cache.get(g, 1, 1, nullptr);
    EXPECT_EQ(first->scale, 1);
    EXPECT_EQ(&cache.get(g, 1.01f, 1, nullptr), first);    // same step of 1/16 octave
    EXPECT_EQ(&cache.get(g, 0.99f, 0.995f, nullptr), first);  // and the same share step
    EXPECT_EQ(cache.stats().rasterized, 1u);
    EXPECT_EQ(cache.stats().hits, 2u);
    EXPECT_EQ(first->scale, 1);  // still at the first exact scale: no request repeated
    cache.get(g, 1.05f, 1, nullptr);  // the next step
    cache.get(g, 1, 0.98f, nullptr);  // another share step
    EXPECT_EQ(cache.size(), 3u);
    GraphicDef other = square(30, "b");
    cache.get(other, 1, 1, nullptr);
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(SpriteCache::scaleStep(2), 16);
    EXPECT_EQ(SpriteCache::scaleStep(0.5f), -16);
    EXPECT_EQ(SpriteCache::shareStep(0.5f), 32);
    EXPECT_EQ(SpriteCache::shareStep(3), 64);
}

TEST(SpriteCache, AScaleAskedTwiceInARowIsRasterizedExactly) {
    GraphicDef g = square(30, "a");
    SpriteCache cache;
    // A zoom passing through the step, then coming to rest at 1.
    cache.get(g, 0.98f, 1, nullptr);
    cache.get(g, 0.99f, 1, nullptr);
    EXPECT_EQ(cache.get(g, 1, 1, nullptr).scale, 0.98f);
    EXPECT_EQ(cache.get(g, 1, 1, nullptr).scale, 1);
    EXPECT_EQ(cache.get(g, 1, 1, nullptr).scale, 1);
    EXPECT_EQ(cache.stats().rasterized, 2u);
    EXPECT_EQ(cache.get(g, 1, 1, nullptr).image.width, 32);
    // A turning item's scale wavers in its last bits from frame to frame: that is still 1.
    const float wavering = std::nextafter(std::nextafter(1.0f, 2.0f), 2.0f);
    cache.get(g, wavering, 1, nullptr);
    EXPECT_EQ(cache.get(g, wavering, 1, nullptr).scale, 1);
    EXPECT_EQ(cache.stats().rasterized, 2u);
}

TEST(SpriteCache, EvictsTheLeastRecentlyUsedOverBudget) {
    GraphicDef a = square(30, "a"), b = square(30, "b"), c = square(30, "c");
    const size_t one = rasterizeGraphic(a, 1, 1, nullptr).bytes();
    SpriteCache cache(2 * one);
    cache.get(a, 1, 1, nullptr);
    cache.get(b, 1, 1, nullptr);
    cache.get(a, 1, 1, nullptr);  // a is now more recent than b
    cache.get(c, 1, 1, nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 2 * one);
    EXPECT_EQ(cache.stats().evicted, 1u);
    EXPECT_EQ(cache.stats().peakBytes, 2 * one) << "b went before c was made";
    size_t before = cache.stats().rasterized;
    cache.get(a, 1, 1, nullptr);
    EXPECT_EQ(cache.stats().rasterized, before);  // kept
    cache.get(b, 1, 1, nullptr);
    EXPECT_EQ(cache.stats().rasterized, before + 1);  // was evicted
    // The sprite asked for last survives even alone over the budget.
    cache.setBudget(10);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_FALSE(cache.get(c, 1, 1, nullptr).image.empty());
    EXPECT_EQ(cache.size(), 1u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

// Three sprites drawn every frame in a budget for two: each frame keeps its own, and the
// frame after rasterizes none again (the plain least-recently-used order would evict each
// one just before it is asked for). Sprites last asked for in the frame before stay too.
TEST(SpriteCache, FramesKeepTheirSpritesOverTheBudget) {
    GraphicDef a = square(30, "a"), b = square(30, "b"), c = square(30, "c"), d = square(30, "d"),
               e = square(30, "e");
    SpriteCache probe;
    const size_t one = probe.get(a, 1, 1, nullptr).bytes();
    SpriteCache cache(2 * one);
    for (int frame = 0; frame < 3; ++frame) {
        cache.beginFrame();
        for (const GraphicDef* g : {&a, &b, &c}) cache.get(*g, 1, 1, nullptr);
    }
    EXPECT_EQ(cache.stats().rasterized, 3u);
    EXPECT_EQ(cache.size(), 3u);
    cache.beginFrame();
    cache.get(d, 1, 1, nullptr);
    EXPECT_EQ(cache.size(), 4u);
    // Two frames on, the least recent go until the cache is back within its budget.
    cache.beginFrame();
    cache.get(e, 1, 1, nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 2 * one);
    EXPECT_EQ(cache.find(a, 1, 1), nullptr);
    EXPECT_EQ(cache.find(c, 1, 1), nullptr);
    EXPECT_NE(cache.find(d, 1, 1), nullptr);
}

// Over the budget, a zoom (a new step each frame) holds only the step it is at, and a still copy
// of the same graphic drawn after the zooming one is made again once, not on every frame.
TEST(SpriteCache, AZoomOverTheBudgetDropsItsPassedStepsButNotAStillCopy) {
    GraphicDef a = square(30, "a"), b = square(30, "b");
    SpriteCache cache(1);
    const int frames = 10;
    for (int f = 0; f < frames; ++f) {
        cache.beginFrame();
        const float zoom = std::exp2(float(f) / 8);  // two steps a frame
        cache.get(a, zoom, 1, nullptr);
        cache.get(b, zoom, 1, nullptr);
        cache.get(a, 0.5f, 1, nullptr);
        if (f > 0) {
            const float before = std::exp2(float(f - 1) / 8);
            EXPECT_EQ(cache.find(a, before, 1), nullptr) << "frame " << f;
            EXPECT_EQ(cache.find(b, before, 1), nullptr) << "frame " << f;
        }
        EXPECT_EQ(cache.size(), 3u) << "frame " << f;
    }
    EXPECT_EQ(cache.stats().rasterized, size_t(2 * frames + 2)) << "the still copy made twice at most";
    // An item at rest that jumps to another scale leaves its old step too.
    SpriteCache rest(1);
    for (int f = 0; f < 2; ++f) {
        rest.beginFrame();
        rest.get(a, 1, 1, nullptr);
    }
    rest.beginFrame();
    rest.get(a, 2, 1, nullptr);
    EXPECT_EQ(rest.find(a, 1, 1), nullptr);
    EXPECT_EQ(rest.size(), 1u);
}

// Over the budget, the first frame of a screen lets the screen left's sprites go as its own
// come (it draws none of the old ones), so the two screens' sets are never held together; a
// sprite both screens draw is kept when the new screen asks for it first, made once more when
// it comes last, and from the second frame on nothing is made again.
TEST(SpriteCache, TheFirstFrameOfAScreenHoldsNoneOfTheScreenLeft) {
    GraphicDef s1 = square(30, "s1"), s2 = square(30, "s2"), s3 = square(30, "s3"), t1 = square(30, "t1"),
               t2 = square(30, "t2"), t3 = square(30, "t3"), shared = square(30, "shared");
    SpriteCache probe;
    const size_t one = probe.get(s1, 1, 1, nullptr).bytes();
    struct Case {
        const char* name;
        std::vector<const GraphicDef*> next;  // what the next screen draws, bottom first
        size_t rasterized;                    // in all, by the end
    };
    const Case cases[] = {
        {"nothing shared", {&t1, &t2, &t3}, 4 + 3},
        {"shared asked first", {&shared, &t1, &t2}, 4 + 2},
        {"shared asked last", {&t1, &t2, &shared}, 4 + 2 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteCache cache(2 * one);
        for (int f = 0; f < 3; ++f) {
            cache.beginFrame("first");
            for (const GraphicDef* g : {&s1, &s2, &s3, &shared}) cache.get(*g, 1, 1, nullptr);
        }
        ASSERT_EQ(cache.stats().rasterized, 4u);
        ASSERT_EQ(cache.bytes(), 4 * one) << "a screen's sprites kept over the budget";
        for (int f = 0; f < 4; ++f) {
            cache.beginFrame("next");
            for (const GraphicDef* g : c.next) cache.get(*g, 1, 1, nullptr);
        }
        // The old sprites give way before each new one is made, so that its pixels can take
        // their place: never more than the first screen's own set.
        EXPECT_EQ(cache.stats().peakBytes, 4 * one) << "both screens' sprites held at once";
        EXPECT_EQ(cache.stats().rasterized, c.rasterized);
        EXPECT_EQ(cache.bytes(), 3 * one);
        EXPECT_EQ(cache.find(s1, 1, 1), nullptr);
    }
}

// An animation that steps through ten sprites, one a frame, keeps them all however long it
// runs; a sprite no frame asks for any more stays for kScreenIdleFrames frames while its screen
// is shown (a beat's flourish, then its rest), and for kIdleFrames once the screen is left.
TEST(SpriteCache, HoldsWhatTheFramesDrawAndDropsWhatTheyNoLongerAskFor) {
    std::vector<GraphicDef> steps;
    for (int i = 0; i < 10; ++i) steps.push_back(square(20, ("step" + std::to_string(i)).c_str()));
    GraphicDef left = square(20, "left");
    for (const char* then : {"start", "menu"}) {
        SCOPED_TRACE(then);
        const uint64_t kept = std::string_view(then) == "start" ? SpriteCache::kScreenIdleFrames : SpriteCache::kIdleFrames;
        SpriteCache cache;
        // Asked for in two frames with one between them: a piece the screen comes back to.
        for (int f = 0; f < 3; ++f) {
            cache.beginFrame("start");
            if (f != 1) cache.get(left, 1, 1, nullptr);
        }
        const uint64_t frames = 2 * SpriteCache::kScreenIdleFrames;
        for (uint64_t f = 0; f < frames; ++f) {
            cache.beginFrame(then);
            cache.get(steps[f % steps.size()], 1, 1, nullptr);
            ASSERT_EQ(cache.find(left, 1, 1) != nullptr, f < kept) << "frame " << f;
        }
        EXPECT_EQ(cache.size(), steps.size());
        EXPECT_EQ(cache.stats().rasterized, steps.size() + 1) << "nothing of the animation rasterized twice";
        EXPECT_EQ(cache.bytes(), steps.size() * cache.get(steps[0], 1, 1, nullptr).bytes());
        // Without frames (a still screen draws none) nothing ages.
        for (int i = 0; i < 1000; ++i) cache.get(steps[0], 1, 1, nullptr);
        EXPECT_EQ(cache.size(), steps.size());
    }
}

// What the screen shown asks for in one run of frames only (a title that zooms in once) goes a
// second after its last frame; one it comes back to stays through the screen's beat, and so does
// one made again after it went (a flourish the next loop draws anew): made twice at most.
TEST(SpriteCache, WhatAScreenPassesByOnceGoesSoon) {
    GraphicDef backdrop = square(20, "backdrop"), piece = square(20, "piece");
    constexpr uint64_t kPassing = SpriteCache::kPassingFrames, kBeat = SpriteCache::kScreenIdleFrames;
    struct Run {
        uint64_t from, to;  // frames the piece is asked for in, both included
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
        uint64_t heldTo;  // the last frame that still holds it
        size_t made;
    };
    const Case cases[] = {
        {"passed by once", {{1, 5}}, 5 + kPassing, 1},
        {"asked in one frame", {{3, 3}}, 3 + kPassing, 1},
        {"comes back within a second", {{1, 5}, {10, 12}}, 12 + kBeat, 1},
        {"comes back after it went", {{1, 5}, {60, 62}}, 62 + kBeat, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteCache cache;
        for (uint64_t f = 1; f <= c.heldTo + 2; ++f) {
            cache.beginFrame("start");
            cache.get(backdrop, 1, 1, nullptr);
            bool asked = false;
            for (const Run& r : c.runs) asked = asked || (f >= r.from && f <= r.to);
            if (asked) cache.get(piece, 1, 1, nullptr);
            if (f > c.runs.back().to) {
                ASSERT_EQ(cache.find(piece, 1, 1) != nullptr, f <= c.heldTo) << "frame " << f;
            }
        }
        EXPECT_EQ(cache.stats().rasterized, 1 + c.made);
        EXPECT_NE(cache.find(backdrop, 1, 1), nullptr);
    }
}

TEST(SpriteCache, HugeScalesAreLimitedToTheLargestSprite) {
    GraphicDef g = graphic({filled(rectShape(0, 0, 100, 1), {0, 0, 0, 255})}, "long");
    g.bounds = Rect::fromXYWH(0, 0, 100, 1);
    SpriteCache cache;
    const Sprite& s = cache.get(g, 500, 1, nullptr);
    EXPECT_LE(s.image.width, kMaxSpriteSide);
    EXPECT_GT(s.image.width, kMaxSpriteSide - 100);
    EXPECT_LT(s.scale, 500);
}

}  // namespace
}  // namespace ll
