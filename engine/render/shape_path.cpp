// shape_path.cpp - shapes to paths.
// Depends on: render/shape_path.h, render/font.h.
#include "engine/render/shape_path.h"

#include "engine/render/font.h"

namespace ll {

// Only path data can fail here; the other kinds return a path, possibly empty, and leave `error`
// untouched.
std::optional<Path> shapePath(const ShapeDef& shape, const FontSet* fonts, std::string* error) {
    Path path;
    switch (shape.kind) {
    case ShapeDef::Kind::Path: return parsePathData(shape.path, error);
    case ShapeDef::Kind::Circle: path.addEllipse({shape.cx, shape.cy}, shape.rx, shape.rx); break;
    case ShapeDef::Kind::Ellipse: path.addEllipse({shape.cx, shape.cy}, shape.rx, shape.ry); break;
    // addRoundRect caps the radius, so a 40 by 10 shape with radius 8 gets corners of 5.
    case ShapeDef::Kind::RoundRect: path.addRoundRect(Rect::fromXYWH(shape.x, shape.y, shape.w, shape.h), shape.radius); break;
    case ShapeDef::Kind::Text:
        if (fonts) {
            const Font& face = fonts->face(shape.bold);
            // Layout and outlines must use the same face, or the advances would not match the
            // glyphs drawn.
            path = textPath(face, layoutText(face, shape.text, shape.fontSize, shape.align, {shape.x, shape.y}));
        }
        break;
    }
    return path;
}

}  // namespace ll
