// shapes.h - small builders of shapes, paints and graphics for the renderer's tests.
#pragma once

#include "engine/core/graphic.h"

#include <string>
#include <utility>
#include <vector>

namespace ll::test {

// The builders take and return values, so calls nest, as in stroked(filled(circleShape(...), c),
// c, w), and changing a result leaves the shape it came from alone.
inline Paint solid(Color c) {
    Paint p;
    p.kind = Paint::Kind::Solid;
    p.color = c;
    return p;
}

inline Paint linear(Point from, Point to, Color c0, Color c1) {
    Paint p;
    p.kind = Paint::Kind::Linear;
    p.from = from;
    p.to = to;
    // Offsets run from 0 at the from point to 1 at the to point.
    p.stops = {{0, c0}, {1, c1}};
    return p;
}

inline ShapeDef pathShape(std::string data) {
    ShapeDef s;
    s.kind = ShapeDef::Kind::Path;
    s.path = std::move(data);
    return s;
}

inline ShapeDef circleShape(float cx, float cy, float r) {
    ShapeDef s;
    s.kind = ShapeDef::Kind::Circle;
    s.cx = cx;
    s.cy = cy;
    // Both radii are set, which lets ellipseShape start from a circle and replace only the kind
    // and ry.
    s.rx = s.ry = r;
    return s;
}

inline ShapeDef ellipseShape(float cx, float cy, float rx, float ry) {
    ShapeDef s = circleShape(cx, cy, rx);
    s.kind = ShapeDef::Kind::Ellipse;
    s.ry = ry;
    return s;
}

inline ShapeDef rectShape(float x, float y, float w, float h, float radius = 0) {
    ShapeDef s;
    s.kind = ShapeDef::Kind::RoundRect;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.radius = radius;
    return s;
}

// x is the anchor that align refers to and y is the baseline, so the text stands mostly above y.
inline ShapeDef textShape(std::string text, float x, float y, float size, TextAlign align = TextAlign::Left,
                          bool bold = false) {
    ShapeDef s;
    s.kind = ShapeDef::Kind::Text;
    s.text = std::move(text);
    s.x = x;
    s.y = y;
    s.fontSize = size;
    s.align = align;
    s.bold = bold;
    return s;
}

inline ShapeDef filled(ShapeDef s, Color c) {
    s.fill = solid(c);
    return s;
}

// Replaces only the stroke, so a fill set earlier stays. The width is the full one, half of it on
// each side of the outline.
inline ShapeDef stroked(ShapeDef s, Color c, float width) {
    s.stroke = solid(c);
    s.strokeWidth = width;
    return s;
}

// Leaves bounds at its default. A test that depends on bounds sets them on the result.
inline GraphicDef graphic(std::vector<ShapeDef> shapes, std::string name = "test") {
    GraphicDef g;
    g.name = std::move(name);
    g.shapes = std::move(shapes);
    return g;
}

}  // namespace ll::test
