// software_compositor.h - draws a frame's draw list into an image on the CPU (headless
// screenshots, tests, and any backend without a GPU path).
//
// Each graphic item is drawn from its cached sprite: rasterized at the scale of the item's
// matrix times the view scale, then placed with what remains of the matrix. A pure translation
// copies whole pixels (positions round to the nearest pixel); rotation, shear or a leftover
// scale sample the sprite bilinearly. Alpha and the colour transform apply per pixel; with the
// identity colour transform everything stays premultiplied and takes a fast path.
// Depends on: render/draw_list.h, render/image.h, render/row_spans.h, render/sprite_cache.h.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/row_spans.h"
#include "engine/render/sprite_cache.h"

namespace ll {

class FontSet;

// The design area in app units; composite draws items only inside it, so the bars around it
// keep the background colour.
inline constexpr float kDesignWidth = 1280;
inline constexpr float kDesignHeight = 800;

// A rectangle of whole pixels, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Draws `list` into `target` (which keeps its size): fills all of it with the list's
// background, then draws the items back to front, mapping app units to target pixels by
// p * viewScale + viewOffset and clipping to the design area so mapped. Sprites come from
// `cache` (rasterized with `fonts` on a miss). Items with alpha 0 or a matrix that collapses
// them are skipped.
void composite(const DrawList& list, Image& target, float viewScale, Point viewOffset, SpriteCache& cache,
               const FontSet* fonts);

// Draws `source` into `target`, source pixel coordinates mapped to target pixel coordinates by
// `sourceToTarget`, source over. Each source pixel is first multiplied by `alpha` (0..1) and,
// where it has coverage (alpha above 0), recoloured by `colour` applied to its straight colour
// (out = in * mul + add, add in 0..255, results clamped). Only pixels inside `clip` (clipped
// further to the target) change. `spans`, when given, must be RowSpans::of(source): drawing
// then skips transparent runs and copies opaque ones.
void drawImage(Image& target, const Image& source, const Matrix& sourceToTarget, float alpha,
               const ColorTransform& colour, PixelRect clip, const RowSpans* spans = nullptr);

}  // namespace ll
