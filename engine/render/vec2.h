// vec2.h - small vector helpers on Point for the renderer's geometry code.
//
// Named functions rather than operators, so that they never collide with operators the shared
// geometry header may grow. Internal to engine/render.
// Depends on: core/geometry.h.
#pragma once

#include "engine/core/geometry.h"

#include <cmath>

namespace ll::vec {

inline Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point mul(Point a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
// The z of the 3D cross product: positive when b turns clockwise from a on screen (y down).
inline float cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline float length(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline float distance(Point a, Point b) { return length(sub(a, b)); }
inline Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// a rotated by +90 degrees in the maths sense: (x, y) -> (-y, x).
inline Point perp(Point a) { return {-a.y, a.x}; }
inline Point rotate(Point a, float c, float s) { return {a.x * c - a.y * s, a.x * s + a.y * c}; }

}  // namespace ll::vec
