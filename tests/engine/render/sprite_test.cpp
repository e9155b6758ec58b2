// sprite_test.cpp - graphics to sprites: placement, padding, shapes, text, draw order, errors.
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "tests/engine/render/coverage.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

namespace ll {
namespace {

using namespace test;
// Checks what rasterizeGraphic makes of small hand-built graphics, by reading back the pixels,
// origin and scale of the sprite it returns. Solid areas are compared at single pixels, while
// curved outlines and text are compared by their summed coverage, since their edge pixels are only
// partly covered. Font sets are passed as a pointer that may be null, and only the text test loads
// one. Failures are seen as an empty image or as lines caught by a LogCapture.
constexpr double kPi = std::numbers::pi;

// The origin is the sprite pixel where the graphic's (0, 0) lands. At scale 2 the rectangle spans
// -20 to 20 across and 10 to 30 down, so with one pixel of padding the origin is 20 + 1 = 21 and
// -10 + 1 = -9.
TEST(Sprite, OriginPlacesTheGraphicAndPaddingStaysClear) {
    GraphicDef g = graphic({filled(rectShape(-10, 5, 20, 10), {255, 0, 0, 255})});
    Sprite s = rasterizeGraphic(g, 2, 1, nullptr);
    // 40 x 20 pixels painted, one transparent pixel all round.
    ASSERT_EQ(s.image.width, 42);
    ASSERT_EQ(s.image.height, 22);
    EXPECT_EQ(s.origin.x, 21);
    EXPECT_EQ(s.origin.y, -9);
    EXPECT_EQ(s.image.straight(1, 1), (Color{255, 0, 0, 255}));
    EXPECT_EQ(s.image.straight(40, 20), (Color{255, 0, 0, 255}));
    for (int x = 0; x < 42; ++x) {
        EXPECT_EQ(alphaAt(s.image, x, 0), 0);
        EXPECT_EQ(alphaAt(s.image, x, 21), 0);
    }
    EXPECT_EQ(s.scale, 2);
    EXPECT_GE(s.bytes(), 42u * 22 * 4);
    // One entry more than the 22 rows.
    EXPECT_EQ(s.spans.rowFirst.size(), 23u);
}

TEST(Sprite, RoundShapesKeepTheirArea) {
    for (float scale : {0.5f, 1.0f, 3.0f}) {
        // The centre lies off the pixel grid, so the area has to come out right from uneven
        // partial coverage round the edge.
        Sprite circle = rasterizeGraphic(graphic({filled(circleShape(3.3f, 7.1f, 20), {0, 0, 0, 255})}), scale, 1, nullptr);
        double area = kPi * 20 * 20 * scale * scale;
        EXPECT_NEAR(totalCoverage(circle.image), area, area * 0.01) << scale;
    }
    Sprite ellipse = rasterizeGraphic(graphic({filled(ellipseShape(0, 0, 30, 10), {0, 0, 0, 255})}), 1, 1, nullptr);
    EXPECT_NEAR(totalCoverage(ellipse.image), kPi * 300, kPi * 3);
    Sprite rounded = rasterizeGraphic(graphic({filled(rectShape(0, 0, 60, 30, 10), {0, 0, 0, 255})}), 1, 1, nullptr);
    // Each corner loses a square of side 10 less a quarter disc, about 86 pixels for all four; the
    // tolerance is about 9, so square corners would fail.
    double area = 60 * 30 - (4 - kPi) * 100;
    EXPECT_NEAR(totalCoverage(rounded.image), area, area * 0.005);
}

TEST(Sprite, ShapesPaintInOrderWithTheStrokeOverTheFill) {
    ShapeDef disc = stroked(filled(circleShape(20, 20, 10), {255, 0, 0, 255}), {0, 0, 255, 255}, 4);
    ShapeDef over = filled(rectShape(15, 15, 10, 10), {0, 255, 0, 255});
    Sprite s = rasterizeGraphic(graphic({disc, over}), 1, 1, nullptr);
    // Adding the origin turns a graphic point into a sprite pixel; this holds only because the
    // scale is 1.
    auto colour = [&](float x, float y) { return s.image.straight(int(x + s.origin.x), int(y + s.origin.y)); };
    EXPECT_EQ(colour(20, 20), (Color{0, 255, 0, 255}));  // the later shape on top
    EXPECT_EQ(colour(13, 20), (Color{255, 0, 0, 255}));  // fill
    // A stroke 4 wide on radius 10 covers distances 8 to 12 from the centre, so the pixels on both
    // sides of the edge are blue.
    EXPECT_EQ(colour(9.5f, 20), (Color{0, 0, 255, 255}));  // the stroke straddles the edge
    EXPECT_EQ(colour(10.5f, 20), (Color{0, 0, 255, 255}));
    EXPECT_EQ(colour(20, 30.5f), (Color{0, 0, 255, 255}));
}

TEST(Sprite, NothingPaintedIsAnEmptySprite) {
    EXPECT_TRUE(rasterizeGraphic(GraphicDef{}, 1, 1, nullptr).image.empty());
    EXPECT_TRUE(rasterizeGraphic(graphic({circleShape(0, 0, 10)}), 1, 1, nullptr).image.empty());  // unpainted
    // Text needs fonts; without them it is skipped.
    EXPECT_TRUE(rasterizeGraphic(graphic({filled(textShape("Hi", 0, 0, 30), {0, 0, 0, 255})}), 1, 1, nullptr).image.empty());
}

TEST(Sprite, BadInputLogsAndIsSkipped) {
    // Must exist before the rasterizing whose messages it collects.
    LogCapture log;
    GraphicDef g = graphic({filled(pathShape("M0 0 L10 0 L"), {0, 0, 0, 255}), filled(circleShape(0, 0, 5), {0, 0, 0, 255})},
                           "broken");
    Sprite s = rasterizeGraphic(g, 1, 1, nullptr);
    EXPECT_FALSE(s.image.empty());  // the circle is still drawn
    ASSERT_EQ(log.lines().size(), 1u);
    // Shapes are numbered from 1 in the message, and offset 12 is the end of the path text, where
    // the last L lacks its numbers.
    EXPECT_EQ(log.lines()[0], "render: graphic 'broken' shape 1: bad path data: expected a number at offset 12");
    // The circle alone would be 10000 pixels wide; the result is an empty image, not one at a
    // reduced scale.
    Sprite huge = rasterizeGraphic(g, 1000, 1, nullptr);
    EXPECT_TRUE(huge.image.empty());
    EXPECT_TRUE(log.contains("too large to rasterize"));
}

TEST(Sprite, TextRendersWithTheRealFont) {
    const char* dir = "/usr/share/fonts/truetype/andika";
    if (!std::filesystem::exists(std::string(dir) + "/Andika-Regular.ttf")) GTEST_SKIP() << "no Andika";
    std::optional<FontSet> fonts = FontSet::load(dir);
    ASSERT_TRUE(fonts);
    GraphicDef g = graphic({filled(textShape("Play", 0, 0, 40, TextAlign::Centre), {255, 255, 255, 255})});
    Sprite s = rasterizeGraphic(g, 1, 1, &*fonts);
    ASSERT_FALSE(s.image.empty());
    // Centred on x = 0, sitting on the baseline y = 0; ink of a few hundred pixels.
    EXPECT_NEAR(s.origin.x, s.image.width / 2.0, 3);
    EXPECT_GT(s.origin.y, 25);
    double ink = totalCoverage(s.image);
    EXPECT_GT(ink, 200);
    EXPECT_LT(ink, 0.6 * s.image.width * s.image.height);
    Sprite bold = rasterizeGraphic(graphic({filled(textShape("Play", 0, 0, 40, TextAlign::Centre, true), {0, 0, 0, 255})}),
                                   1, 1, &*fonts);
    // Coverage ignores colour, so black bold text can be compared with the white regular text.
    EXPECT_GT(totalCoverage(bold.image), ink * 1.1);
}

}  // namespace
}  // namespace ll
