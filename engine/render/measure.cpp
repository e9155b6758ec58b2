// measure.cpp - shape and graphic bounds.
// Depends on: render/measure.h, render/path.h, render/font.h.
#include "engine/render/measure.h"

#include "engine/render/font.h"

namespace ll {

namespace {
Rect estimatedTextBox(const ShapeDef& s) {
    // Ten code points at size 20 give a width of 10 * 0.55 * 20 = 110. Centred on x = 100 with the
    // baseline at y = 50, the box runs from 45 to 155 across and from 34 to 55 down.
    float width = float(decodeUtf8(s.text).size()) * kEstimatedAdvance * s.fontSize;
    float left = s.align == TextAlign::Left ? s.x : s.align == TextAlign::Centre ? s.x - width / 2 : s.x - width;
    return {left, s.y - kEstimatedAscent * s.fontSize, left + width, s.y + kEstimatedDescent * s.fontSize, true};
}
}  // namespace

namespace {
Rect withStroke(const ShapeDef& shape, Rect r) {
    if (!shape.stroke.isNone() && shape.strokeWidth > 0) r = r.inflated(shape.strokeWidth / 2);
    return r;
}
}  // namespace

// The bounds of shapePath's outline, without making it.
Rect shapeBounds(const ShapeDef& shape, const FontSet* fonts) {
    PathBounds outline;
    switch (shape.kind) {
    case ShapeDef::Kind::Text:
        return withStroke(shape, fonts ? fonts->measure(shape.text, shape.fontSize, shape.bold, shape.align, {shape.x, shape.y})
                                       : estimatedTextBox(shape));
    case ShapeDef::Kind::Path: return outlineBounds(shape, parsePathBounds(shape.path));
    case ShapeDef::Kind::Circle: outline.addEllipse({shape.cx, shape.cy}, shape.rx, shape.rx); break;
    case ShapeDef::Kind::Ellipse: outline.addEllipse({shape.cx, shape.cy}, shape.rx, shape.ry); break;
    case ShapeDef::Kind::RoundRect:
        outline.addRoundRect(Rect::fromXYWH(shape.x, shape.y, shape.w, shape.h), shape.radius);
        break;
    }
    return withStroke(shape, outline.rect());
}

Rect outlineBounds(const ShapeDef& shape, const std::optional<Rect>& outline) {
    return withStroke(shape, outline ? *outline : Rect{});
}

Rect graphicBounds(const GraphicDef& graphic, const FontSet* fonts) {
    // This starting value is returned unchanged when no shape has a fill or a stroke.
    Rect r;
    for (const ShapeDef& s : graphic.shapes)
        if (!s.fill.isNone() || !s.stroke.isNone()) r = r.united(shapeBounds(s, fonts));
    return r;
}

}  // namespace ll
