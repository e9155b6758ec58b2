// Tests of the letterbox fit and of mapping window, touch and pixel positions to app units.
#include "platform/shared/letterbox.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

void expectNear(Point got, Point want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST(Letterbox, FitsUniformlyAndCentresWithWholePixelBars) {
    struct Case {
        int w, h;
        float scale;
        Point offset;
    };
    const Case cases[] = {
        {1280, 800, 1, {0, 0}},           // exactly the design size
        {2560, 1600, 2, {0, 0}},          // a high-DPI drawable of the default window
        {1920, 1080, 1.35f, {96, 0}},     // wider: bars left and right
        {1000, 1000, 0.78125f, {0, 188}}, // taller: bars above and below, 187.5 rounded
        {800, 1280, 0.625f, {0, 390}},    // portrait
        {640, 400, 0.5f, {0, 0}},
        {0, 0, 1 / 1280.f, {0, 0}},       // a minimised window reports nothing; no division by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        expectNear(box.offset, c.offset, "offset");
        Rect area = box.area();
        if (c.w > 0) {
            // The area fills one direction exactly and is centred in the other within a pixel.
            EXPECT_TRUE(std::abs(area.x1 - c.w + area.x0) <= 1 && std::abs(area.y1 - c.h + area.y0) <= 1);
            EXPECT_TRUE(area.x0 == 0 || area.y0 == 0);
        }
    }
}

TEST(Letterbox, PixelsAndAppUnitsMapBothWays) {
    for (Point size : {Point{1280, 800}, Point{1920, 1080}, Point{1000, 1000}, Point{3000, 1200}}) {
        Letterbox box = Letterbox::fit(int(size.x), int(size.y));
        for (Point p : {Point{0, 0}, Point{1280, 800}, Point{640, 400}, Point{17.5f, 733.25f}, Point{-20, 900}}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " at " << p.x << "," << p.y);
            expectNear(box.toApp(box.toPixels(p)), p, "round trip");
            Point m = box.matrix().apply(p);
            expectNear(m, box.toPixels(p), "the drawing matrix agrees with the mapping");
        }
    }
}

TEST(ViewGeometry, WindowPointsOnHighDpiMapThroughDevicePixels) {
    // The same 1280 x 800 point window, at 1x and at 2x pixel density: a click lands on the same
    // app position either way.
    for (int density : {1, 2}) {
        SCOPED_TRACE(density);
        ViewGeometry g = ViewGeometry::make(1280, 800, 1280 * density, 800 * density);
        expectNear(g.windowToApp({0, 0}), {0, 0}, "top left");
        expectNear(g.windowToApp({640, 400}), {640, 400}, "centre");
        expectNear(g.windowToApp({1280, 800}), {1280, 800}, "bottom right");
    }
    // A wide 2x window: 1000 x 400 points, 2000 x 800 pixels; the area is 1280 x 800 pixels
    // with 360-pixel (180-point) bars.
    ViewGeometry wide = ViewGeometry::make(1000, 400, 2000, 800);
    expectNear(wide.windowToApp({180, 0}), {0, 0}, "the area's left edge");
    expectNear(wide.windowToApp({500, 200}), {640, 400}, "centre");
    expectNear(wide.windowToApp({820, 400}), {1280, 800}, "the area's right edge");
    EXPECT_LT(wide.windowToApp({10, 200}).x, 0) << "the left bar lies outside the design area";
    // Points per app unit, whatever the density: the stage's view scale for its touch reach.
    EXPECT_NEAR(wide.pointsPerUnit(), 0.5, 1e-3);
    EXPECT_NEAR(ViewGeometry::make(844, 390, 844 * 3, 390 * 3).pointsPerUnit(), 390.0 / 800, 1e-3) << "a phone held sideways";
}

TEST(ViewGeometry, TouchPositionsAreFractionsOfTheWindow) {
    ViewGeometry tall = ViewGeometry::make(640, 1000, 1280, 2000);  // portrait, 2x
    expectNear(tall.normalizedToApp(0.5f, 0.5f), {640, 400}, "centre");
    expectNear(tall.normalizedToApp(0, 0.5f), {0, 400}, "left edge: the area spans the width");
    Point top = tall.normalizedToApp(0.5f, 0);
    EXPECT_LT(top.y, 0) << "the top bar lies above the design area";
    // The mouse and a touch at the same spot agree.
    expectNear(tall.normalizedToApp(0.25f, 0.6f), tall.windowToApp({160, 600}), "touch vs mouse");
}

}  // namespace
}  // namespace ll
