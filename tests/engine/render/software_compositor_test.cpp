// software_compositor_test.cpp - placing items (translation, view scale, rotation), alpha, the
// colour transform, bitmaps, clipping to the design area, blending several pixels at a time
// exactly as one at a time, and one golden frame.
#include "engine/render/software_compositor.h"

#include "tests/engine/render/golden.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>

namespace ll {
namespace {

using namespace test;

constexpr Color kRed{220, 30, 40, 255};

class CompositorTest : public ::testing::Test {
protected:
    CompositorTest() {
        square = graphic({filled(rectShape(0, 0, 10, 10), kRed)}, "square");
        square.bounds = Rect::fromXYWH(0, 0, 10, 10);
        list.background = {0, 0, 0, 255};
    }
    DrawItem& add(const GraphicDef& g, Matrix world) {
        DrawItem item;
        item.graphic = &g;
        item.world = world;
        list.items.push_back(item);
        return list.items.back();
    }
    Image frame(int w = 1280, int h = 800, float viewScale = 1, Point offset = {}) {
        Image img = Image::blank(w, h);
        composite(list, img, viewScale, offset, cache, nullptr);
        return img;
    }
    GraphicDef square;
    DrawList list;
    SpriteCache cache;
};

TEST_F(CompositorTest, ATranslatedItemLandsOnItsPixels) {
    add(square, Matrix::translation(100, 50));
    Image img = frame();
    EXPECT_EQ(img.straight(100, 50), kRed);
    EXPECT_EQ(img.straight(109, 59), kRed);
    EXPECT_EQ(img.straight(99, 50), (Color{0, 0, 0, 255}));
    EXPECT_EQ(img.straight(110, 59), (Color{0, 0, 0, 255}));
    EXPECT_EQ(img.straight(105, 60), (Color{0, 0, 0, 255}));
    // Through a view scale and offset (a window of another size): 2x, bars of 40 at the left.
    Image big = frame(2640, 1600, 2, {40, 0});
    EXPECT_EQ(big.straight(240, 100), kRed);
    EXPECT_EQ(big.straight(259, 119), kRed);
    EXPECT_EQ(big.straight(239, 100), (Color{0, 0, 0, 255}));
    EXPECT_EQ(big.straight(260, 119), (Color{0, 0, 0, 255}));
    // Fractional positions round to the nearest pixel.
    list.items[0].world = Matrix::translation(100.4f, 49.6f);
    Image rounded = frame();
    EXPECT_EQ(rounded.straight(100, 50), kRed);
    EXPECT_EQ(rounded.straight(100, 49), (Color{0, 0, 0, 255}));
}

TEST_F(CompositorTest, AlphaHalvesAndTheWhiteFlashWhitens) {
    add(square, Matrix::translation(10, 10)).alpha = 0.5f;
    Image half = frame(64, 64);
    Color c = half.straight(15, 15);
    EXPECT_NEAR(c.r, kRed.r / 2, 1);
    EXPECT_NEAR(c.g, kRed.g / 2, 1);
    EXPECT_NEAR(c.b, kRed.b / 2, 1);

    list.items[0].alpha = 1;
    list.items[0].colour = {1, 1, 1, 1, 255, 255, 255, 0};
    Image flash = frame(64, 64);
    EXPECT_EQ(flash.straight(15, 15), (Color{255, 255, 255, 255}));
    EXPECT_EQ(flash.straight(5, 5), (Color{0, 0, 0, 255}));  // no coverage, no flash
    // Half way through the flash: half the add.
    list.items[0].colour = {1, 1, 1, 1, 128, 128, 128, 0};
    Color mid = frame(64, 64).straight(15, 15);
    EXPECT_EQ(mid.r, 255);
    EXPECT_EQ(mid.g, kRed.g + 128);
    // Multipliers work on straight colour; alpha and the transform combine.
    list.items[0].colour = {0, 1, 0, 1, 0, 0, 0, 0};
    list.items[0].alpha = 0.5f;
    Color tinted = frame(64, 64).straight(15, 15);
    EXPECT_EQ(tinted.r, 0);
    EXPECT_NEAR(tinted.g, kRed.g / 2, 1);
}

TEST_F(CompositorTest, RotatedAndScaledItemsAreSampled) {
    // A 20 x 10 bar turned a quarter round its origin covers x in [90, 100], y in [50, 70].
    GraphicDef bar = graphic({filled(rectShape(0, 0, 20, 10), kRed)}, "bar");
    float c = std::cos(std::numbers::pi_v<float> / 2), s = std::sin(std::numbers::pi_v<float> / 2);
    add(bar, Matrix{c, s, -s, c, 100, 50});
    Image img = frame(160, 100);
    EXPECT_EQ(img.straight(95, 60), kRed);
    EXPECT_EQ(img.straight(91, 51), kRed);
    EXPECT_EQ(img.straight(98, 68), kRed);
    EXPECT_EQ(img.straight(101, 60), (Color{0, 0, 0, 255}));
    EXPECT_EQ(img.straight(95, 71), (Color{0, 0, 0, 255}));
    EXPECT_EQ(img.straight(88, 60), (Color{0, 0, 0, 255}));
    // Squashed to half its height: the sprite is rasterized at the larger scale and sampled.
    list.items[0].world = Matrix{2, 0, 0, 1, 10, 10};
    Image squashed = frame(160, 100);
    EXPECT_EQ(squashed.straight(12, 12), kRed);
    EXPECT_EQ(squashed.straight(49, 19), kRed);
    EXPECT_EQ(squashed.straight(51, 15), (Color{0, 0, 0, 255}));
    EXPECT_EQ(squashed.straight(20, 21), (Color{0, 0, 0, 255}));
}

TEST_F(CompositorTest, BitmapsDrawAtTheirPixelSize) {
    auto picture = std::make_shared<Image>(Image::blank(4, 2));
    picture->fill({0, 255, 0, 255});
    DrawItem item;
    item.bitmap = picture;
    item.world = Matrix::translation(7, 3);
    list.items.push_back(item);
    Image img = frame(16, 16);
    EXPECT_EQ(img.straight(7, 3), (Color{0, 255, 0, 255}));
    EXPECT_EQ(img.straight(10, 4), (Color{0, 255, 0, 255}));
    EXPECT_EQ(img.straight(11, 4), (Color{0, 0, 0, 255}));
    EXPECT_EQ(img.straight(7, 5), (Color{0, 0, 0, 255}));
}

TEST_F(CompositorTest, ItemsStayInsideTheDesignArea) {
    list.background = {10, 20, 30, 255};
    // A window twice as wide as the design: bars of 320 pixels each side at view scale 0.5.
    add(square, Matrix::translation(-100, 0) * Matrix::scaling(200, 200));  // past both sides
    Image img = frame(1280, 400, 0.5f, {320, 0});
    EXPECT_EQ(img.straight(319, 10), (Color{10, 20, 30, 255}));  // the bar stays clear
    EXPECT_EQ(img.straight(320, 10), kRed);
    EXPECT_EQ(img.straight(959, 10), kRed);
    EXPECT_EQ(img.straight(960, 10), (Color{10, 20, 30, 255}));
}

TEST_F(CompositorTest, SkipsWhatCannotShow) {
    add(square, Matrix::translation(10, 10)).alpha = 0;
    add(square, Matrix::scaling(0, 0));
    GraphicDef nothing;
    add(nothing, {});
    Image img = frame(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(img.straight(x, y), (Color{0, 0, 0, 255}));
    EXPECT_EQ(cache.size(), 1u);  // only the empty graphic was looked up
}

// Far beyond any pixel, or no place at all: nothing is drawn, and no position becomes a pixel
// number that an int cannot hold.
TEST_F(CompositorTest, FarOffOrBrokenPlacesDrawNothing) {
    Image red = Image::blank(4, 4);
    red.fill(kRed);
    auto bitmap = std::make_shared<const Image>(red);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (Matrix far : {Matrix::translation(1e30f, 0), Matrix::translation(-1e12f, 5), Matrix::translation(5, inf),
                       Matrix::translation(nan, 0), Matrix::translation(-3e10f, -3e10f) * Matrix::scaling(1e9f, 1e9f),
                       Matrix{1, 0.5f, -0.5f, 1, 3e9f, 0}, Matrix{nan, 0, 0, 1, 0, 0}, Matrix{inf, 0, 0, inf, 0, 0}}) {
        add(square, far);
        add(square, far).bitmap = bitmap;
        list.items.back().graphic = nullptr;
    }
    Image img = frame(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(img.straight(x, y), (Color{0, 0, 0, 255})) << x << ", " << y;
}

// A window surface with red and blue swapped (and rows padded) gets the very pixels of the
// compositor's own order, red and blue swapped: copied, blended, sampled, faded, recoloured,
// from sprites and from a bitmap.
TEST_F(CompositorTest, ARedBlueSwappedTargetGetsThePixelsInItsOrder) {
    GraphicDef disc = graphic({filled(circleShape(0, 0, 30), {40, 90, 220, 200}),
                               stroked(circleShape(0, 0, 30), {20, 200, 60, 255}, 6)},
                              "disc");
    disc.bounds = Rect::fromXYWH(-33, -33, 66, 66);
    auto bitmap = std::make_shared<Image>(Image::blank(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) premultiply({uint8_t(x * 30), uint8_t(y * 30), 200, uint8_t(100 + x * 20)}, bitmap->pixel(x, y));
    struct Case {
        const char* what;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"copied", [&] { add(square, Matrix::translation(10, 10)); }},
        {"blended", [&] { add(disc, Matrix::translation(50, 40)); }},
        {"turned", [&] { add(disc, Matrix{1.24f, 0.38f, -0.38f, 1.24f, 60, 45}); }},
        {"faded", [&] { add(disc, Matrix::translation(40, 40)).alpha = 0.4f; }},
        {"faded and turned", [&] { add(disc, Matrix{0.9f, 0.3f, -0.3f, 0.9f, 50, 40}).alpha = 0.6f; }},
        {"recoloured", [&] { add(disc, Matrix::translation(40, 40)).colour.rAdd = 120; }},
        {"recoloured and turned", [&] {
             DrawItem& item = add(disc, Matrix{0.9f, 0.3f, -0.3f, 0.9f, 50, 40});
             item.colour.bMul = 0.5f;
             item.colour.rAdd = 60;
         }},
        {"a bitmap", [&] {
             DrawItem item;
             item.bitmap = bitmap;
             item.world = Matrix{3, 0.5f, -0.5f, 3, 30, 20};
             list.items.push_back(item);
         }},
    };
    constexpr int kW = 120, kH = 90;
    // Sprites kept in the order of the target (red and blue swapped) draw the same bytes.
    for (bool swappedSprites : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (swappedSprites ? ", sprites swapped" : ""));
        list.items.clear();
        list.background = {30, 160, 90, 255};
        add(square, Matrix::translation(70, 50));
        c.build();
        Image plain = frame(kW, kH);
        const size_t stride = kW * 4 + 12;
        std::vector<uint8_t> surface(stride * kH, 0x55);
        const PixelTarget swapped{surface.data(), kW, kH, stride, true};
        SpriteCache own;
        own.setRedBlueSwapped(swappedSprites);
        const PlacedFrame placed = placeFrame(list, kW, kH, 1, {}, own, nullptr);
        const PixelRect whole{0, 0, kW, kH};
        compositeRects(placed, swapped, std::span<const PixelRect>(&whole, 1), own, nullptr);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* a = plain.pixel(x, y);
                const uint8_t* b = swapped.pixel(x, y);
                wrong += a[0] != b[2] || a[1] != b[1] || a[2] != b[0] || a[3] != b[3];
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(surface[kW * 4], 0x55) << "the padding after a row is left alone";
    }
}

// Random premultiplied pixels in runs of one kind (transparent, opaque, partly covered), so
// that groups of four of each kind occur along with mixed ones.
Image randomPixels(int w, int h, std::mt19937& rng) {
    Image img = Image::blank(w, h);
    int kind = 0, left = 0;
    for (int i = 0; i < w * h; ++i) {
        if (left-- == 0) {
            kind = int(rng() % 3);
            left = int(rng() % 6);
        }
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        uint8_t* p = img.rgba.data() + 4 * i;
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(rng() % (a + 1));
        p[3] = uint8_t(a);
    }
    return img;
}

// Drawn whole, rows are blended and sampled several pixels at a time; drawn one column at a
// time, every pixel takes the one-pixel path. Both give the same bytes, for each op: plain,
// faded (down to nothing for pixels of little alpha), into a red-blue swapped target, with
// the sprite's spans or without, placed by whole pixels, scaled, turned and turned back to front.
TEST(CompositorBlending, SeveralPixelsAtATimeGiveWhatOneAtATimeGives) {
    std::mt19937 rng(7);
    const Image source = randomPixels(37, 21, rng);
    const RowSpans spans = RowSpans::of(source);
    const Image under = randomPixels(50, 34, rng);
    const Matrix placements[] = {Matrix::translation(5, 3), Matrix{1.007f, 0, 0, 1.007f, 6.3f, 2.7f},
                                 Matrix{1.13f, 0.21f, -0.21f, 1.13f, 9.4f, 1.2f},
                                 Matrix{-0.9f, 0.35f, -0.35f, -0.9f, 44.5f, 30.1f}};
    for (const Matrix& m : placements)
    for (float alpha : {1.0f, 0.6f, 0.02f})
    for (bool swapped : {false, true})
    for (const RowSpans* s : {static_cast<const RowSpans*>(nullptr), &spans}) {
        SCOPED_TRACE(testing::Message() << "matrix " << m.a << " " << m.b << " " << m.tx << ", alpha " << alpha
                                        << (swapped ? ", swapped" : "") << (s ? ", with spans" : ""));
        Image whole = under, columns = under;
        auto into = [&](Image& img) {
            return PixelTarget{img.rgba.data(), img.width, img.height, size_t(img.width) * 4, swapped};
        };
        drawImage(into(whole), source, m, alpha, {}, {0, 0, whole.width, whole.height}, s);
        for (int x = 0; x < columns.width; ++x) drawImage(into(columns), source, m, alpha, {}, {x, 0, x + 1, columns.height}, s);
        int changed = 0, wrong = 0;
        for (size_t i = 0; i < whole.rgba.size(); i += 4) {
            changed += std::memcmp(&whole.rgba[i], &under.rgba[i], 4) != 0;
            wrong += std::memcmp(&whole.rgba[i], &columns.rgba[i], 4) != 0;
        }
        EXPECT_GT(changed, 100);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(CompositorTest, GoldenFrame) {
    // A small view of a scene: sky, a hill, a button at half alpha, a turned star, a flashed
    // disc and a half-drawn stroke.
    GraphicDef sky = graphic({[] {
        ShapeDef s = rectShape(0, 0, 1280, 800);
        s.fill = linear({0, 0}, {0, 800}, {0x6c, 0xc4, 0xf0, 255}, {0xd4, 0xf0, 0xff, 255});
        return s;
    }()});
    GraphicDef hill = graphic({filled(pathShape("M0 800 V560 Q320 380 700 560 T1280 520 V800 Z"), {0x5c, 0xb8, 0x4a, 255})});
    GraphicDef button = graphic({stroked(filled(circleShape(0, 0, 100), {0xf0, 0x6a, 0x1c, 255}), {0x2b, 0x2b, 0x3a, 255}, 24)});
    GraphicDef star = graphic({filled(pathShape("M0 -100 L29 -40 L95 -31 L48 15 L59 81 L0 50 L-59 81 L-48 15 L-95 -31 L-29 -40 Z"),
                                      {0xff, 0xd2, 0x3f, 255})});
    GraphicDef stroke = graphic({stroked(pathShape("M100 700 H1180"), {0x2b, 0x2b, 0x3a, 255}, 40)});
    list.background = {0x9c, 0xd9, 0xf5, 255};
    add(sky, {});
    add(hill, {});
    add(button, Matrix::translation(300, 300)).alpha = 0.5f;
    float a = 0.4f;
    add(star, Matrix{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 900, 250} * Matrix::scaling(1.5f, 1.5f));
    add(button, Matrix::translation(640, 500) * Matrix::scaling(0.6f, 0.6f)).colour = {1, 1, 1, 1, 200, 200, 200, 0};
    add(stroke, {}).strokeShare = 0.5f;
    // 64 x 48 with the design area letterboxed to 64 x 40 in the middle.
    Image img = frame(64, 48, 0.05f, {0, 4});
    EXPECT_TRUE(matchesGolden(img, "composite_frame"));
}

}  // namespace
}  // namespace ll
