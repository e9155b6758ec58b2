// measure.cpp - shape and graphic bounds.
// Depends on: render/measure.h, render/shape_path.h, render/font.h.
#include "engine/render/measure.h"

#include "engine/render/font.h"
#include "engine/render/shape_path.h"

namespace ll {

namespace {
Rect estimatedTextBox(const ShapeDef& s) {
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

Rect shapeBounds(const ShapeDef& shape, const FontSet* fonts) {
    if (shape.kind == ShapeDef::Kind::Text)
        return withStroke(shape, fonts ? fonts->measure(shape.text, shape.fontSize, shape.bold, shape.align, {shape.x, shape.y})
                                       : estimatedTextBox(shape));
    return outlineBounds(shape, shapePath(shape, fonts));
}

Rect outlineBounds(const ShapeDef& shape, const std::optional<Path>& outline) {
    return withStroke(shape, outline ? outline->bounds() : Rect{});
}

Rect graphicBounds(const GraphicDef& graphic, const FontSet* fonts) {
    Rect r;
    for (const ShapeDef& s : graphic.shapes)
        if (!s.fill.isNone() || !s.stroke.isNone()) r = r.united(shapeBounds(s, fonts));
    return r;
}

}  // namespace ll
