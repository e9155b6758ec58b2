// measure.h - the bounds of shapes and graphics, for hit tests and for sizing sprites.
//
// Includes path.h, so callers checking path data (pathIsValid) need only this header.
// Depends on: core/graphic.h, render/path.h, render/shape_path.h, render/font.h.
#pragma once

#include "engine/core/graphic.h"
#include "engine/render/path.h"

namespace ll {

class FontSet;

// Rough text metrics used when no fonts are loaded, in ems: the advance of every character,
// and the line box above and below the baseline.
inline constexpr float kEstimatedAdvance = 0.55f;
inline constexpr float kEstimatedAscent = 0.8f;
inline constexpr float kEstimatedDescent = 0.25f;

// The rectangle around a shape's outline, in the graphic's units, with half the stroke width
// added all round when the shape has a stroke (strokes have round joins and caps, so this is
// exact). Text is its line box united with its ink; with fonts == nullptr the box is estimated
// (kEstimatedAdvance per code point, kEstimatedAscent / kEstimatedDescent). Invalid for path
// data that does not parse (the art loader reports those) and for empty outlines.
Rect shapeBounds(const ShapeDef& shape, const FontSet* fonts);
// The same for a shape other than text whose outline's bounds the caller has found already
// (parsePathBounds's result: nullopt for path data that does not parse).
Rect outlineBounds(const ShapeDef& shape, const std::optional<Rect>& outline);

// The union of shapeBounds over the shapes that paint something (a fill or a stroke that is
// not None). Invalid when nothing is painted.
Rect graphicBounds(const GraphicDef& graphic, const FontSet* fonts);

}  // namespace ll
