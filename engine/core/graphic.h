// graphic.h - the definition of a vector graphic of the art library: a list of shapes with
// fills and strokes, as loaded from the art's JSON. Immutable once loaded; the renderer turns
// it into sprites, the clip model uses its bounds for hit tests.
//
// Depends on: core/geometry.h.
#pragma once

#include "engine/core/geometry.h"

#include <string>
#include <vector>

namespace ll {

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient line
    Color color;
};

// How a shape's inside or outline is painted. Kind None paints nothing.
struct Paint {
    enum class Kind { None, Solid, Linear };
    Kind kind = Kind::None;
    Color color;                        // Solid
    Point from, to;                     // Linear: the gradient line, in the graphic's units
    std::vector<GradientStop> stops;    // Linear: sorted by offset, at least two
    bool isNone() const { return kind == Kind::None; }
};

enum class FillRule { NonZero, EvenOdd };
enum class TextAlign { Left, Centre, Right };

// One shape. Which fields count depends on the kind; all lengths in the graphic's own units.
// Strokes always have round joins and caps.
struct ShapeDef {
    enum class Kind { Path, Circle, Ellipse, RoundRect, Text };
    Kind kind = Kind::Path;
    std::string path;                       // Path: SVG path data ("M0 0 L10 0 Q ... Z")
    float cx = 0, cy = 0, rx = 0, ry = 0;   // Circle (rx == ry) and Ellipse
    float x = 0, y = 0, w = 0, h = 0;       // RoundRect: top left and size; Text: anchor on the baseline
    float radius = 0;                       // RoundRect corner radius (0: square corners)
    std::string text;                       // Text: UTF-8
    float fontSize = 32;                    // Text: em size
    TextAlign align = TextAlign::Left;      // Text: where x is on the line
    bool bold = false;                      // Text: the bold face
    Paint fill;
    FillRule fillRule = FillRule::NonZero;
    Paint stroke;
    float strokeWidth = 0;
};

// A named graphic. `bounds` is the rectangle around everything it paints (strokes included),
// in its own units, filled in by the loader through the renderer's measuring.
struct GraphicDef {
    std::string name;
    std::vector<ShapeDef> shapes;
    Rect bounds;
};

}  // namespace ll
