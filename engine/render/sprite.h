// sprite.h - a graphic rasterized at one scale: the Sprite, and rasterizeGraphic which makes it.
//
// Each shape is drawn in order: its fill, then its stroke over it. Strokes have round joins and
// caps. A stroke share below 1 draws only that part of the total length of all the strokes of
// the graphic, shape after shape (how letters are drawn stroke by stroke).
// Depends on: core/graphic.h, core/image.h, render/row_spans.h, render/font.h (text), render/rasterizer.h,
// render/stroker.h, render/shape_path.h, core/log.h.
#pragma once

#include "engine/core/graphic.h"
#include "engine/core/image.h"
#include "engine/render/row_spans.h"

#include <cstddef>

namespace ll {

class FontSet;

// The largest sprite side, in pixels. Callers pick scales that stay below it (the compositor
// does); rasterizeGraphic refuses larger ones.
inline constexpr int kMaxSpriteSide = 4096;

// A rasterized graphic. Graphic point (x, y) lands on sprite pixel position
// (x * scale + origin.x, y * scale + origin.y); origin holds whole pixels. The image has at least
// one pixel of transparent padding round what is painted, for anti-aliasing and for bilinear
// sampling. An empty image means nothing is painted. `spans` classifies the image's rows for
// fast drawing.
struct Sprite {
    Image image;
    RowSpans spans;
    Point origin;
    float scale = 1;
    size_t bytes() const { return image.rgba.size() + spans.bytes(); }
};

// Rasterizes `graphic` at `scale` (sprite pixels per graphic unit, > 0), drawing `strokeShare`
// (clamped to 0..1) of its strokes. Text needs `fonts`; without them text shapes are skipped.
// Path data that does not parse logs one line (graphic and shape) and that shape is skipped.
// A sprite that would exceed kMaxSpriteSide on a side logs one line and comes back empty.
Sprite rasterizeGraphic(const GraphicDef& graphic, float scale, float strokeShare, const FontSet* fonts);

}  // namespace ll
