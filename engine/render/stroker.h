// stroker.h - strokes with round joins and round caps, as polygons to fill non-zero; and
// cutting polylines to a length, for strokes drawn part of the way.
// Depends on: render/path.h (Polyline).
#pragma once

#include "engine/render/path.h"

#include <vector>

namespace ll {

// The outline of the stroke of `lines` with half width `halfWidth` (> 0): every point within
// halfWidth of the lines, as polygons whose non-zero fill is exactly that area (they overlap
// each other, and wind twice where a stroke crosses itself, but never cancel). Open lines get
// round caps, closed ones are joined all round; a line of one point (or of points all in one
// place) becomes a dot. Round parts stay within `tolerance` (> 0, same units) of true circles.
std::vector<Polyline> strokeOutline(const std::vector<Polyline>& lines, float halfWidth, float tolerance);

// The first `length` of `lines`, in order, as measured by polylineLength: later lines are
// dropped, and the one the length ends in is cut there (and is open, even if it was closed).
// A line of zero length is kept when some length is left on reaching it. length <= 0 gives
// nothing.
std::vector<Polyline> trimPolylines(const std::vector<Polyline>& lines, float length);

}  // namespace ll
