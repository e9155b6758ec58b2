// turned_sprite_test.cpp - turned sprites: copying one gives exactly the pixels of sampling the
// sprite through its matrix; placing turned items at sixteenths of a pixel stays close to the
// exact drawing; they are made only for turns that hold from one frame to the next, within their
// share of the cache's budget.
#include "engine/render/frame_damage.h"
#include "engine/render/software_compositor.h"

#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ll {
namespace {

using namespace test;

Matrix turn(float radians, float sx, float sy, float shear, float tx, float ty) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Matrix{c, s, -s, c, tx, ty} * Matrix{sx, 0, shear, sy, 0, 0};
}

struct Case {
    const char* name;
    Matrix m;
};

// Rotations small and large, uneven scales, a shear, places between pixels and off the target.
const Case kCases[] = {
    {"a small tilt", turn(0.07f, 1, 1, 0, 40.25f, 31.6875f)},
    {"a quarter turn and more", turn(1.9f, 1, 1, 0, 96.5f, 12.125f)},
    {"upside down", turn(3.1f, 1, 1, 0, 80.0625f, 90.9375f)},
    {"squeezed while flapping", turn(-0.2f, 0.35f, 1, 0, 30.5f, 20.75f)},
    {"grown and sheared", turn(0.4f, 1.3f, 0.8f, 0.25f, 20.3125f, 40.5f)},
    {"partly off the left and top", turn(0.6f, 1, 1, 0, -20.875f, -15.4375f)},
};

struct TurnedTest : ::testing::Test {
    GraphicDef shape = graphic({filled(pathShape("M0 0 L50 6 L42 40 L8 34 Z"), {240, 120, 30, 255}),
                                stroked(circleShape(25, 20, 12), {30, 60, 200, 180}, 5)},
                               "shape");
    SpriteCache cache;
    Image backdrop = Image::blank(128, 112);

    TurnedTest() {
        shape.bounds = Rect::fromXYWH(-4, -4, 60, 50);
        for (int y = 0; y < backdrop.height; ++y)
            for (int x = 0; x < backdrop.width; ++x) {
                uint8_t* p = backdrop.pixel(x, y);
                p[0] = uint8_t(x * 2), p[1] = uint8_t(y * 2), p[2] = 90, p[3] = 255;
            }
    }
};

// The largest difference of a channel between two images of one size, and the mean one.
int largestDifference(const Image& a, const Image& b, double* mean = nullptr) {
    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        worst = std::max(worst, d);
        total += d;
    }
    if (mean) *mean = total / double(a.rgba.size());
    return worst;
}

TEST_F(TurnedTest, CopyingATurnedSpriteGivesThePixelsOfSamplingTheSprite) {
    const Sprite& sprite = cache.get(shape, 1, 1, nullptr);
    const ColorTransform flash{1, 1, 1, 1, 120, 120, 120, 0};
    for (const Case& c : kCases) {
        // Where the translation falls between pixels counts; so does where it falls in whole ones.
        Matrix m = c.m * Matrix::translation(-sprite.origin.x, -sprite.origin.y);
        m.tx = std::round(m.tx * kTurnedSteps) / kTurnedSteps;
        m.ty = std::round(m.ty * kTurnedSteps) / kTurnedSteps;
        const Sprite turned = turnedSprite(sprite, m);
        ASSERT_FALSE(turned.image.empty()) << c.name;
        // Its room in the cache is judged by turnedBox() before it is drawn.
        const PixelRect box = turnedBox(sprite, m);
        EXPECT_EQ(box.x1 - box.x0, turned.image.width) << c.name;
        EXPECT_EQ(box.y1 - box.y0, turned.image.height) << c.name;
        EXPECT_EQ(float(box.x0), turned.origin.x) << c.name;
        EXPECT_EQ(float(box.y0), turned.origin.y) << c.name;
        const Matrix at = Matrix::translation(std::floor(m.tx) + turned.origin.x, std::floor(m.ty) + turned.origin.y);
        for (float alpha : {1.0f, 0.6f})
            for (bool flashed : {false, true}) {
                const ColorTransform colour = flashed ? flash : ColorTransform{};
                // Clipped to a part, as a damaged rectangle is drawn.
                for (PixelRect clip : {PixelRect{0, 0, 128, 112}, PixelRect{37, 21, 70, 60}}) {
                    Image sampled = backdrop, copied = backdrop;
                    drawImage(sampled, sprite.image, m, alpha, colour, clip);
                    drawImage(copied, turned.image, at, alpha, colour, clip, &turned.spans);
                    EXPECT_EQ(largestDifference(sampled, copied), 0) << c.name << ", alpha " << alpha << ", flashed " << flashed;
                }
            }
    }
}

TEST_F(TurnedTest, PlacingAtSixteenthsOfAPixelStaysCloseToTheExactDrawing) {
    // The exact drawing samples at the item's own place; the placed frame rounds it, draws from
    // a turned sprite once the turn holds. A place off by at most 1/32 of a pixel each way moves
    // a sharp edge's pixels by up to 1/16 of their range, and the rest by far less.
    for (const Case& c : kCases) {
        for (const float dx : {0.0f, 0.03f, 0.47f}) {
            DrawList list;
            list.background = {0, 0, 0, 0};
            DrawItem item;
            item.graphic = &shape;
            item.world = Matrix::translation(dx, -dx / 2) * c.m;
            list.items.push_back(item);
            SpriteCache frames;
            Image placed = Image::blank(128, 112);
            for (int frame = 0; frame < 3; ++frame) {
                // Moving as it holds its turn, to end at its place.
                list.items[0].world = Matrix::translation(float(2 - frame), 0) * item.world;
                const PlacedFrame f = placeFrame(list, 128, 112, 1, {}, frames, nullptr);
                ASSERT_EQ(f.items.size(), 1u);
                EXPECT_EQ(f.items[0].turned, frame > 0) << c.name << ": a turned sprite from the second frame on";
                placed = Image::blank(128, 112);
                compositeRects(f, placed, std::span<const PixelRect>(&f.design, 1), frames, nullptr);
            }
            const Matrix& w = item.world;
            const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
            const Sprite& sprite = cache.get(shape, scale, 1, nullptr);
            Image exact = Image::blank(128, 112);
            drawImage(exact, sprite.image,
                      w * Matrix::scaling(1 / sprite.scale, 1 / sprite.scale) *
                          Matrix::translation(-sprite.origin.x, -sprite.origin.y),
                      1, ColorTransform{}, PixelRect{0, 0, 128, 112});
            double mean = 0;
            EXPECT_LE(largestDifference(placed, exact, &mean), 16) << c.name << " moved by " << dx;
            EXPECT_LT(mean, 0.25) << c.name << " moved by " << dx;
        }
    }
}

TEST_F(TurnedTest, OnlyATurnThatHoldsGetsATurnedSprite) {
    DrawList list;
    DrawItem item;
    item.graphic = &shape;
    list.items.push_back(item);
    // Spinning: a new angle every step, each placed three times (as input makes frames between
    // steps); nothing is kept for it beyond the sprite. Nor for one held still at an angle.
    for (int frame = 0; frame < 30; ++frame) {
        list.items[0].world = turn(frame < 15 ? 0.1f * float(frame / 3) : 0.3f, 1, 1, 0, 60, 50);
        const PlacedFrame f = placeFrame(list, 128, 112, 1, {}, cache, nullptr);
        ASSERT_EQ(f.items.size(), 1u);
        EXPECT_FALSE(f.items[0].turned);
    }
    EXPECT_EQ(cache.size(), 1u);
    // Held at one angle while it bobs: a turned sprite for each sixteenth of a pixel it visits.
    for (int frame = 0; frame < 40; ++frame) {
        list.items[0].world = turn(0.07f, 1, 1, 0, 60, 50 + float(frame % 4) * 0.25f);
        placeFrame(list, 128, 112, 1, {}, cache, nullptr);
    }
    EXPECT_EQ(cache.size(), 1u + 4u);
}

TEST_F(TurnedTest, TurnedSpritesKeepToAnEighthOfTheBudgetAndTheRestAreSampled) {
    DrawList list;
    DrawItem item;
    item.graphic = &shape;
    list.items.push_back(item);
    // Room for the sprite and about two turned ones: bobbing through sixteen places makes no more.
    const size_t one = cache.get(shape, 1, 1, nullptr).bytes();
    cache.setBudget(one * 8 * 2 + one);
    int turned = 0, sampled = 0;
    for (int frame = 0; frame < 64; ++frame) {
        list.items[0].world = turn(0.07f, 1, 1, 0, 60, 50 + float(frame % 16) / 16);
        const PlacedFrame f = placeFrame(list, 128, 112, 1, {}, cache, nullptr);
        ASSERT_EQ(f.items.size(), 1u);
        (f.items[0].turned ? turned : sampled) += 1;
    }
    EXPECT_LE(cache.turnedBytes(), cache.budget() / 8);
    EXPECT_GT(turned, 0);
    EXPECT_GT(sampled, 0);
    cache.clear();
    EXPECT_EQ(cache.turnedBytes(), 0u);
}

}  // namespace
}  // namespace ll
