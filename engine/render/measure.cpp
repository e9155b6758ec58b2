// measure.cpp - shape and graphic bounds.
// Depends on: render/measure.h, render/shape_path.h, render/font.h.
#include "engine/render/measure.h"

#include "engine/render/font.h"
#include "engine/render/shape_path.h"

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

Rect shapeBounds(const ShapeDef& shape, const FontSet* fonts) {
    Rect r;
    if (shape.kind == ShapeDef::Kind::Text) {
        r = fonts ? fonts->measure(shape.text, shape.fontSize, shape.bold, shape.align, {shape.x, shape.y})
                  : estimatedTextBox(shape);
    } else if (std::optional<Path> path = shapePath(shape, fonts)) {
        r = path->bounds();
    }
    // A stroke is centred on the outline, so half its width lies outside.
    if (!shape.stroke.isNone() && shape.strokeWidth > 0) r = r.inflated(shape.strokeWidth / 2);
    return r;
}

Rect graphicBounds(const GraphicDef& graphic, const FontSet* fonts) {
    // This starting value is returned unchanged when no shape has a fill or a stroke.
    Rect r;
    for (const ShapeDef& s : graphic.shapes)
        if (!s.fill.isNone() || !s.stroke.isNone()) r = r.united(shapeBounds(s, fonts));
    return r;
}

}  // namespace ll
