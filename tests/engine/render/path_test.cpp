// path_test.cpp - SVG path data parsing, arcs, flattening, bounds and length.
#include "engine/render/path.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace ll {
namespace {

Path parsed(const char* data) {
    std::string error;
    std::optional<Path> p = parsePathData(data, &error);
    EXPECT_TRUE(p.has_value()) << data << ": " << error;
    return p ? *p : Path{};
}

void expectNear(Point a, Point b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(PathData, CommandsAbsoluteAndRelativeEndWhereExpected) {
    struct Case {
        const char* data;
        Point end;
        size_t verbs;
    };
    const Case cases[] = {
        {"M1 2 L3 4", {3, 4}, 2},
        {"m1 2 l3 4", {4, 6}, 2},
        {"M0 0 H10 V5 h-2 v-1", {8, 4}, 5},
        {"M0 0 C1 1 2 2 3 3 S5 5 6 6", {6, 6}, 3},
        {"M0 0 c1 1 2 2 3 3 s2 2 3 3", {6, 6}, 3},
        {"M0 0 Q1 1 2 0 T4 0", {4, 0}, 3},
        {"M0 0 q1 1 2 0 t2 0", {4, 0}, 3},
        {"M1 1 L5 5 Z", {1, 1}, 3},
        {"M1 1 l4 4 z l1 0", {2, 1}, 5},  // after a close, relative to the contour's start
        {"M0,0,10,0,10,10", {10, 10}, 3},  // implicit line tos after a move
        {"m1 1 2 2 3 3", {6, 6}, 3},        // relative implicit line tos
        {"M0 0 L1 1 2 2 3 3", {3, 3}, 4},
        {"M-.5.5 L1e1-1E-1", {10, -0.1f}, 2},
        {"M+1 +2 L .5 0.25", {0.5f, 0.25f}, 2},
        {"  \n\tM 1 , 2  ", {1, 2}, 1},
        {"", {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Path p = parsed(c.data);
        expectNear(p.currentPoint(), c.end);
        EXPECT_EQ(p.verbs().size(), c.verbs);
    }
}

TEST(PathData, SmoothCurvesReflectThePreviousControlPoint) {
    Path p = parsed("M0 0 C0 10 10 10 10 0 S20 -10 20 0");
    ASSERT_EQ(p.points().size(), 7u);
    expectNear(p.points()[4], {10, -10});  // reflection of (10, 10) about (10, 0)
    Path q = parsed("M0 0 Q5 10 10 0 T20 0");
    ASSERT_EQ(q.points().size(), 5u);
    expectNear(q.points()[3], {15, -10});
    // Without a curve before it, S starts its curve with the current point as first control.
    Path s = parsed("M0 0 L4 0 S8 4 8 0");
    expectNear(s.points()[2], {4, 0});
}

// The distance from q to the nearest segment of the polylines.
float distanceTo(const std::vector<Polyline>& lines, Point q) {
    float best = 1e9f;
    for (const Polyline& l : lines) {
        for (size_t i = 1; i < l.points.size(); ++i) {
            Point a = l.points[i - 1], b = l.points[i];
            float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            float t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
            best = std::min(best, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
        }
    }
    return best;
}

TEST(PathData, ArcsEndAtTheirEndPointsAndFollowTheCircle) {
    struct Case {
        const char* data;
        Point end;
        Point onArc;  // a point the arc must pass close to
    };
    const Case cases[] = {
        // Half circles of radius 10 around (10, 0): sweep 1 goes through y > 0 on screen.
        {"M0 0 A10 10 0 0 1 20 0", {20, 0}, {10, -10}},
        {"M0 0 A10 10 0 0 0 20 0", {20, 0}, {10, 10}},
        // Radii too small are scaled up to reach: the same half circle.
        {"M0 0 A1 1 0 0 1 20 0", {20, 0}, {10, -10}},
        // Quarter of a circle of radius 10 around (0, 10); large arc goes the other way round.
        {"M0 0 a10 10 0 0 1 10 10", {10, 10}, {7.0711f, 2.9289f}},
        {"M0 0 a10 10 0 1 0 10 10", {10, 10}, {-7.0711f, 17.0711f}},
        // Packed flags, rotated ellipse, and a zero radius (a straight line).
        {"M0 0a5 5 0 1150 0", {50, 0}, {25, -25}},
        {"M0 0 A20 10 90 0 1 0 40", {0, 40}, {10, 20}},
        {"M0 0 A0 10 0 0 1 7 7", {7, 7}, {3.5f, 3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Path p = parsed(c.data);
        EXPECT_EQ(p.currentPoint().x, c.end.x);
        EXPECT_EQ(p.currentPoint().y, c.end.y);
        EXPECT_LT(distanceTo(p.flatten(0.01f), c.onArc), 0.05f);
    }
    // An arc to its own start point draws nothing.
    EXPECT_EQ(parsed("M3 3 A5 5 0 0 1 3 3").verbs().size(), 1u);
}

TEST(PathData, BrokenDataIsAnErrorWithItsOffset) {
    struct Case {
        const char* data;
        const char* message;
    };
    const Case cases[] = {
        {"L1 1", "path data must start with a move at offset 0"},
        {"M1", "expected a number at offset 2"},
        {"M1 2 L", "expected a number at offset 6"},
        {"M1 2 X3 4", "unexpected 'X' at offset 5"},
        {"M1 2 L3 4 5", "expected a number at offset 11"},
        {"M1 2 Z 3", "a close takes no numbers at offset 7"},
        {"M1e 2", "bad exponent at offset 2"},
        {"M1 2 A5 5 0 2 0 3 3", "expected an arc flag (0 or 1) at offset 12"},
        {"M1e40 0", "number out of range at offset 1"},
        {"M.", "expected a number at offset 1"},
        {"M1 2 L- 3", "expected a number at offset 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::string error;
        EXPECT_FALSE(parsePathData(c.data, &error).has_value());
        EXPECT_EQ(error, c.message);
        EXPECT_FALSE(pathIsValid(c.data));
    }
}

TEST(PathData, EveryPrefixOfValidDataParsesOrFailsCleanly) {
    // Truncated data (a file cut short) must never read past its end.
    const std::string data = "M10 10.5 l-.5.5e1 H3 v2 C1 2 3 4 5 6 s1 1 2 2 Q0 0 1 1 t2 2 A5 6 30 1 0 9 9 z";
    for (size_t n = 0; n <= data.size(); ++n) {
        std::string prefix = data.substr(0, n);
        std::string error;
        std::optional<Path> p = parsePathData(prefix, &error);
        if (!p) {
            EXPECT_NE(error.find("offset"), std::string::npos) << prefix;
        }
    }
}

TEST(Path, BoundsAreTightAroundCurves) {
    // The control point (5, 20) lies outside; the curve's top is at y = 10.
    Rect r = parsed("M0 0 Q5 20 10 0").bounds();
    EXPECT_NEAR(r.y1, 10, 1e-4);
    EXPECT_NEAR(r.x1, 10, 1e-4);
    Path circle;
    circle.addEllipse({50, 50}, 10, 20);
    Rect c = circle.bounds();
    EXPECT_NEAR(c.x0, 40, 1e-3);
    EXPECT_NEAR(c.y0, 30, 1e-3);
    EXPECT_NEAR(c.x1, 60, 1e-3);
    EXPECT_NEAR(c.y1, 70, 1e-3);
    EXPECT_FALSE(Path().bounds().valid);
}

TEST(PathBounds, AreThoseOfThePathTheSameCallsBuild) {
    // Each case is told to a Path and to a PathBounds; both give the same rectangle, bit for
    // bit, and the cases where moves replace or keep points give the rectangle they should.
    struct Case {
        const char* what;
        std::function<void(Path&)> onPath;
        std::function<void(PathBounds&)> onBounds;
        Rect expected;  // checked where valid
    };
    auto make = [](const char* what, auto calls, Rect expected = {}) { return Case{what, calls, calls, expected}; };
    const std::vector<Case> cases = {
        make("a move right after a move replaces it", [](auto& s) { s.moveTo({100, 100}); s.moveTo({0, 0}); s.lineTo({2, 3}); },
             {0, 0, 2, 3, true}),
        make("a path ending in a move alone keeps its point", [](auto& s) { s.moveTo({0, 0}); s.lineTo({1, 1}); s.moveTo({-5, 7}); },
             {-5, 0, 1, 7, true}),
        make("a closed move alone is a dot", [](auto& s) { s.moveTo({9, -4}); s.close(); s.moveTo({0, 0}); s.lineTo({1, 1}); },
             {0, -4, 9, 1, true}),
        make("a line with no move starts at (0, 0)", [](auto& s) { s.lineTo({4, 5}); }, {0, 0, 4, 5, true}),
        make("after a close, the contour's start", [](auto& s) { s.moveTo({3, 3}); s.lineTo({6, 3}); s.close(); s.lineTo({3, 8}); },
             {3, 3, 6, 8, true}),
        make("curves count their extremes, not their control points",
             [](auto& s) { s.moveTo({0, 0}); s.quadTo({5, 20}, {10, 0}); s.cubicTo({20, -9}, {30.5f, 11}, {40, 0.25f}); s.close(); }),
        make("nothing told", [](auto&) {}),
    };
    for (const Case& c : cases) {
        Path path;
        c.onPath(path);
        PathBounds bounds;
        c.onBounds(bounds);
        const Rect a = path.bounds(), b = bounds.rect();
        EXPECT_EQ(a.valid, b.valid) << c.what;
        EXPECT_EQ(std::tie(a.x0, a.y0, a.x1, a.y1), std::tie(b.x0, b.y0, b.x1, b.y1)) << c.what;
        if (c.expected.valid) {
            EXPECT_EQ(std::tie(b.x0, b.y0, b.x1, b.y1), std::tie(c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1)) << c.what;
        }
    }
}

TEST(Path, FlatteningStaysWithinToleranceAndMeasuresLength) {
    Path circle;
    circle.addEllipse({0, 0}, 100, 100);
    for (float tol : {1.0f, 0.1f, 0.01f}) {
        std::vector<Polyline> lines = circle.flatten(tol);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].closed);
        for (Point p : lines[0].points) EXPECT_NEAR(std::hypot(p.x, p.y), 100, tol + 0.03f);
    }
    EXPECT_NEAR(circle.length(0.01f), 2 * std::numbers::pi * 100, 0.1);
    EXPECT_NEAR(parsed("M0 0 L3 4 L3 0 Z").length(0.1f), 12, 1e-5);
    // A bare move draws nothing; "M x y Z" is a drawable dot.
    EXPECT_TRUE(parsed("M5 5").flatten(0.1f).empty());
    std::vector<Polyline> dot = parsed("M5 5 Z").flatten(0.1f);
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_EQ(parsed("M0 0 L1 0 M5 5 L6 5 M9 9").flatten(0.1f).size(), 2u);
}

TEST(Path, RoundRectClampsItsRadius) {
    Path p;
    p.addRoundRect(Rect::fromXYWH(0, 0, 100, 20), 50);  // radius limited to 10: a stadium
    EXPECT_NEAR(p.length(0.001f), 2 * 80 + 2 * std::numbers::pi * 10, 0.05);
    Path square;
    square.addRoundRect(Rect::fromXYWH(0, 0, 10, 10), 0);
    EXPECT_NEAR(square.length(0.1f), 40, 1e-5);
    Path none;
    none.addRoundRect(Rect::fromXYWH(0, 0, -5, 10), 2);
    none.addEllipse({0, 0}, 0, 5);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace ll
