// golden_test.cpp - typical graphics of the game rasterized and compared with golden images:
// a gradient button with a thick outline and an icon, a cloud of circles, an even-odd star, a
// letter drawn half way, a text label. Each is 64 x 64 on an opaque backdrop.
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/golden.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ll {
namespace {

using namespace test;

constexpr Color kBackdrop{0x9c, 0xd9, 0xf5, 255};
constexpr Color kInk{0x2b, 0x2b, 0x3a, 255};

// The sprite over a 64 x 64 backdrop with the graphic's origin at the canvas's top left.
Image onCanvas(const Sprite& s) {
    Image canvas = Image::blank(64, 64);
    canvas.fill(kBackdrop);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int sx = x + int(s.origin.x), sy = y + int(s.origin.y);
            if (sx < 0 || sy < 0 || sx >= s.image.width || sy >= s.image.height) continue;
            const uint8_t* src = s.image.pixel(sx, sy);
            uint8_t* dst = canvas.pixel(x, y);
            for (int c = 0; c < 4; ++c) dst[c] = uint8_t(src[c] + (dst[c] * (255 - src[3]) + 127) / 255);
        }
    return canvas;
}

GraphicDef button() {
    ShapeDef body = stroked(rectShape(6, 6, 52, 52, 16), kInk, 5);
    body.fill = linear({0, 6}, {0, 58}, {0xff, 0xb3, 0x47, 255}, {0xf0, 0x6a, 0x1c, 255});
    ShapeDef icon = filled(pathShape("M26 20 L44 32 L26 44 Z"), {255, 255, 255, 255});
    return graphic({body, stroked(icon, {255, 255, 255, 255}, 4)}, "button");
}

GraphicDef cloud() {
    std::vector<ShapeDef> shapes;
    // A light shadow under the puffs, then the puffs, overlapping.
    shapes.push_back(filled(ellipseShape(33, 46, 24, 8), {0xd6, 0xea, 0xf5, 255}));
    for (ShapeDef c : {circleShape(20, 38, 12), circleShape(34, 28, 16), circleShape(48, 38, 11), circleShape(32, 40, 12)})
        shapes.push_back(filled(c, {255, 255, 255, 255}));
    return graphic(shapes, "cloud");
}

GraphicDef star() {
    ShapeDef s = stroked(filled(pathShape("M32 4 L48.5 54.7 L5.4 23.4 H58.6 L15.5 54.7 Z"), {0xff, 0xd2, 0x3f, 255}), kInk, 2);
    s.fillRule = FillRule::EvenOdd;
    return graphic({s}, "star");
}

// A school-print "a": the bowl as an arc, then the stem, as two strokes.
GraphicDef letterA() {
    return graphic({stroked(pathShape("M44 26 A13 13 0 1 0 44 40"), kInk, 7), stroked(pathShape("M44 20 V46"), kInk, 7)},
                   "letter_a");
}

TEST(Golden, TypicalGraphics) {
    struct Case {
        const char* name;
        GraphicDef graphic;
        float scale;
        float share;
    };
    const Case cases[] = {
        {"button", button(), 1, 1},
        {"cloud", cloud(), 1, 1},
        {"star_even_odd", star(), 1, 1},
        {"letter_a_full", letterA(), 1, 1},
        {"letter_a_half", letterA(), 1, 0.5f},
        {"button_scaled", button(), 0.5f, 1},
    };
    for (const Case& c : cases) EXPECT_TRUE(matchesGolden(onCanvas(rasterizeGraphic(c.graphic, c.scale, c.share, nullptr)), c.name));
}

TEST(Golden, TextLabel) {
    const char* dir = "/usr/share/fonts/truetype/andika";
    if (!std::filesystem::exists(std::string(dir) + "/Andika-Bold.ttf")) GTEST_SKIP() << "no Andika";
    std::optional<FontSet> fonts = FontSet::load(dir);
    ASSERT_TRUE(fonts);
    GraphicDef label = graphic({stroked(filled(textShape("Aa", 32, 44, 34, TextAlign::Centre, true), {255, 255, 255, 255}), kInk, 3),
                                filled(textShape("ship", 32, 60, 14, TextAlign::Centre), kInk)},
                               "label");
    EXPECT_TRUE(matchesGolden(onCanvas(rasterizeGraphic(label, 1, 1, &*fonts)), "text_label"));
}

}  // namespace
}  // namespace ll
