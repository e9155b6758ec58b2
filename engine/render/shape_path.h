// shape_path.h - the outline of one shape of a graphic (path data, circle, ellipse, rounded
// rectangle or text) as a Path in the graphic's own units.
// Depends on: core/graphic.h, render/path.h, render/font.h.
#pragma once

#include "engine/core/graphic.h"
#include "engine/render/path.h"

#include <optional>
#include <string>

namespace ll {

class FontSet;

// The outline a shape fills and strokes. Path data that does not parse gives nullopt (and the
// parser's message in `error` when given); text without fonts gives an empty path, since its
// glyphs are unknown. Circles use rx as the radius.
std::optional<Path> shapePath(const ShapeDef& shape, const FontSet* fonts, std::string* error = nullptr);

}  // namespace ll
