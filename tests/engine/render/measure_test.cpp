// measure_test.cpp - shape and graphic bounds, with and without fonts.
#include "engine/render/measure.h"

#include "engine/render/font.h"
#include "engine/render/shape_path.h"
#include "tests/engine/render/shapes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace ll {
namespace {

using namespace test;

// Takes the corners, not a width and height. The ASSERT returns from this helper only, so after an
// invalid rect the calling test carries on.
void expectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.x0, x0, 1e-3);
    EXPECT_NEAR(r.y0, y0, 1e-3);
    EXPECT_NEAR(r.x1, x1, 1e-3);
    EXPECT_NEAR(r.y1, y1, 1e-3);
}

TEST(Measure, ShapesWithAndWithoutStrokes) {
    ShapeDef circle = circleShape(10, 20, 5);
    circle.fill = solid({});
    expectRect(shapeBounds(circle, nullptr), 5, 15, 15, 25);
    circle.stroke = solid({});
    circle.strokeWidth = 4;
    // A stroke is centred on the outline, so width 4 adds 2 on each side: the left edge is 10 - 5
    // - 2 = 3.
    expectRect(shapeBounds(circle, nullptr), 3, 13, 17, 27);

    ShapeDef ellipse = ellipseShape(0, 0, 8, 3);
    expectRect(shapeBounds(ellipse, nullptr), -8, -3, 8, 3);

    ShapeDef rect = rectShape(1, 2, 30, 10, 4);
    rect.stroke = solid({});
    rect.strokeWidth = 6;
    expectRect(shapeBounds(rect, nullptr), -2, -1, 34, 15);

    ShapeDef path = pathShape("M0 0 Q5 20 10 0");
    // The control point at y = 20 is not on the curve, which peaks half way at 20 / 2 = 10.
    expectRect(shapeBounds(path, nullptr), 0, 0, 10, 10);
    // Path data that fails to parse gives an invalid rect, not the bounds of the part before the
    // error.
    path.path = "M0 0 L";
    EXPECT_FALSE(shapeBounds(path, nullptr).valid);
}

TEST(Measure, ShapeBoundsAreThoseOfTheShapesOutline) {
    // Bounds are found without making the outline; they are its bounds, bit for bit (the
    // stroke's half width added), and bad path data gives none.
    const std::vector<ShapeDef> shapes = {
        circleShape(10.3f, -20.7f, 5.25f),
        circleShape(1, 1, 0),
        ellipseShape(-3, 4, 17.5f, 0.75f),
        rectShape(2.5f, 3.25f, 40, 11, 4.4f),
        rectShape(2.5f, 3.25f, 40, 11, 100),
        rectShape(0, 0, 8, 8),
        rectShape(0, 0, -8, 8),
        pathShape("M10 10 C 40 -30 70 50 100 10 S 130 -20 150 10 Q 160 40 170 0 T 200 5 A 25 15 30 1 0 240 40 z m -5 -5 h 3 v -7"),
        pathShape("m 3 3 l 4 0 M 20 20 Z M -4 -4"),
        pathShape(""),
        pathShape("M 0 0 L 1"),
    };
    for (size_t i = 0; i < shapes.size(); ++i)
        for (float width : {0.0f, 3.5f}) {
            ShapeDef s = shapes[i];
            s.fill = solid({1, 2, 3, 255});
            if (width > 0) {
                s.stroke = solid({});
                s.strokeWidth = width;
            }
            const std::optional<Path> outline = shapePath(s, nullptr, nullptr);
            Rect want = outline ? outline->bounds() : Rect{};
            if (width > 0) want = want.inflated(width / 2);
            const Rect got = shapeBounds(s, nullptr);
            EXPECT_EQ(std::tie(got.valid, got.x0, got.y0, got.x1, got.y1), std::tie(want.valid, want.x0, want.y0, want.x1, want.y1))
                << "shape " << i << " stroke " << width;
        }
}

TEST(Measure, TextWithoutFontsIsEstimated) {
    // Four characters in five bytes, as the last takes two in UTF-8. The expected width of 44 is 4
    // * 20 * 0.55, so characters are counted, not bytes. The y of 50 is the baseline: the box runs
    // from 16 above it to 5 below.
    ShapeDef text = textShape("Abc\xC3\xA9", 100, 50, 20);
    expectRect(shapeBounds(text, nullptr), 100, 34, 144, 55);
    text.align = TextAlign::Centre;
    // The anchor x stays at 100 and the box moves: by half its width to 78 here, by all of it to
    // 56 when right aligned.
    expectRect(shapeBounds(text, nullptr), 78, 34, 122, 55);
    text.align = TextAlign::Right;
    expectRect(shapeBounds(text, nullptr), 56, 34, 100, 55);
}

TEST(Measure, TextWithTheRealFontCoversItsInk) {
    const char* dir = "/usr/share/fonts/truetype/andika";
    if (!std::filesystem::exists(std::string(dir) + "/Andika-Bold.ttf")) GTEST_SKIP() << "no Andika";
    std::optional<FontSet> fonts = FontSet::load(dir);
    ASSERT_TRUE(fonts);
    ShapeDef text = textShape("jumpy", 0, 100, 50, TextAlign::Left, true);
    Rect r = shapeBounds(text, &*fonts);
    // The outline of the same text, laid out with the same size, weight and anchor, so the two
    // boxes can be compared directly.
    Rect ink = textPath(fonts->face(true), fonts->layout(text.text, 50, true, TextAlign::Left, {0, 100})).bounds();
    EXPECT_LE(r.x0, ink.x0);
    EXPECT_LE(r.y0, ink.y0);
    EXPECT_GE(r.x1, ink.x1);
    EXPECT_GE(r.y1, ink.y1);
    EXPECT_NEAR(r.height(), 50 * 1.05, 50 * 0.3);  // roughly the estimate's line box
}

TEST(Measure, GraphicBoundsUniteWhatIsPainted) {
    GraphicDef g;
    ShapeDef a = filled(circleShape(0, 0, 10), {});
    ShapeDef b = stroked(rectShape(50, 50, 10, 10), {}, 2);
    // No fill and no stroke, so it must not stretch the union to 510. The far corner, 61, is the
    // square's 60 plus half its stroke.
    ShapeDef unpainted = circleShape(500, 500, 10);
    g.shapes = {a, b, unpainted};
    expectRect(graphicBounds(g, nullptr), -10, -10, 61, 61);
    EXPECT_FALSE(graphicBounds(GraphicDef{}, nullptr).valid);
}

}  // namespace
}  // namespace ll
