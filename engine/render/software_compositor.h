// software_compositor.h - draws a frame's draw list into an image on the CPU (headless
// screenshots, tests, and any backend without a GPU path).
//
// Each graphic item is drawn from its cached sprite: rasterized at the scale of the item's
// matrix times the view scale, then placed with what remains of the matrix. A pure translation
// copies whole pixels (positions round to the nearest pixel); rotation, shear or a leftover
// scale sample the sprite bilinearly. Alpha and the colour transform apply per pixel; with the
// identity colour transform everything stays premultiplied and takes a fast path.
// Depends on: render/draw_list.h, render/frame_damage.h, core/image.h, render/row_spans.h, render/sprite_cache.h.
#pragma once

#include "engine/core/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_damage.h"
#include "engine/render/row_spans.h"
#include "engine/render/sprite_cache.h"

namespace ll {

class FontSet;

// Pixels to draw into: four bytes a pixel, rows `stride` bytes apart, premultiplied. The bytes
// of a pixel are r, g, b, a, or b, g, r, a where `redBlueSwapped` (as in the XRGB window
// surfaces X servers give), so that a window's own pixels can be drawn into.
// An Image is drawn into through the view of its own pixels (`PixelTarget(image)`, rows packed,
// bytes in r, g, b, a order); the view does not own them and must not outlive the image.
// A target may hold only a piece of a frame: its first pixel is then the frame's pixel at
// (left, top), and drawing touches only the pixels it holds.
struct PixelTarget {
    uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    size_t stride = 0;
    bool redBlueSwapped = false;
    int left = 0, top = 0;

    PixelTarget() = default;
    PixelTarget(uint8_t* pixels_, int width_, int height_, size_t stride_, bool redBlueSwapped_ = false)
        : pixels(pixels_), width(width_), height(height_), stride(stride_), redBlueSwapped(redBlueSwapped_) {}
    PixelTarget(Image& image)  // NOLINT(google-explicit-constructor): an image is a target as it stands
        : PixelTarget(image.rgba.data(), image.width, image.height, size_t(image.width) * 4) {}

    // The frame's pixel (x, y), which must be one the target holds.
    uint8_t* pixel(int x, int y) const { return pixels + size_t(y - top) * stride + size_t(x - left) * 4; }
    // The frame's pixels the target holds.
    PixelRect held() const { return {left, top, left + width, top + height}; }
};

// Draws `list` into `target` (which keeps its size): fills all of it with the list's
// background, then draws the items back to front, mapping app units to target pixels by
// p * viewScale + viewOffset and clipping to the design area so mapped. Sprites come from
// `cache` (rasterized with `fonts` on a miss). Items with alpha 0 or a matrix that collapses
// them are skipped.
void composite(const DrawList& list, Image& target, float viewScale, Point viewOffset, SpriteCache& cache,
               const FontSet* fonts);

// Redraws only `rects` of `target` from `frame` (placed with the same `cache` and `fonts`, for a
// target of this size): each rectangle is filled with the background, then every item that
// touches it is drawn clipped to it. The other pixels are left as they are. A sprite evicted
// since the frame was placed is made again before anything is drawn, so drawing only copies.
void compositeRects(const PlacedFrame& frame, const PixelTarget& target, std::span<const PixelRect> rects,
                    SpriteCache& cache, const FontSet* fonts);

// The software compositor of a window: keeps the frame last drawn into `target` and redraws
// only what changed (frame_damage.h). Returns the rectangles redrawn, empty when the frame shows
// what the target already holds. The first frame, a change of target size, and the first frame
// after invalidate() are drawn whole.
class IncrementalCompositor {
public:
    const std::vector<PixelRect>& draw(const DrawList& list, const PixelTarget& target, float viewScale,
                                       Point viewOffset, SpriteCache& cache, const FontSet* fonts);
    // draw() in two halves, for a host that hands the frame on piece by piece and so needs no
    // image of all of it: place() takes the list for a target of width x height and returns
    // the rectangles to redraw, drawPiece() draws (a part of) them into a target holding any
    // piece of the frame, with the same cache and fonts, before the next place().
    const std::vector<PixelRect>& place(const DrawList& list, int width, int height, float viewScale,
                                        Point viewOffset, SpriteCache& cache, const FontSet* fonts);
    void drawPiece(const PixelTarget& piece, std::span<const PixelRect> rects, SpriteCache& cache,
                   const FontSet* fonts) const {
        compositeRects(m_damage.current(), piece, rects, cache, fonts);
    }
    // drawPiece() of the frame's pixels in `rect` into `piece`, which is given rect's size (its
    // buffer kept from call to call, so that pieces of a frame reuse one allocation).
    void drawPiece(Image& piece, const PixelRect& rect, SpriteCache& cache, const FontSet* fonts) const;
    void invalidate() {
        m_damage.invalidate();
        m_repeats = 0;
    }
    // The frame last drawn.
    const PlacedFrame& current() const { return m_damage.current(); }

private:
    DamageTracker m_damage;
    // A screen at rest hands the same list at every frame step. It is placed twice (the second
    // placing settles the sprites' scales on what it asks for), and from then on, until the list
    // or the target changes, nothing is placed, matched or drawn.
    DrawList m_last;
    int m_lastWidth = -1, m_lastHeight = -1;
    float m_lastScale = 0;
    Point m_lastOffset;
    int m_repeats = 0;  // times in a row the list was the same as the one before
    std::vector<PixelRect> m_none;
};

// Draws `source` into `target`, source pixel coordinates mapped to target pixel coordinates by
// `sourceToTarget`, source over. Each source pixel is first multiplied by `alpha` (0..1) and,
// where it has coverage (alpha above 0), recoloured by `colour` applied to its straight colour
// (out = in * mul + add, add in 0..255, results clamped). Only pixels inside `clip` (clipped
// further to the target) change. `spans`, when given, must be RowSpans::of(source): drawing
// then skips transparent runs and copies opaque ones.
void drawImage(const PixelTarget& target, const Image& source, const Matrix& sourceToTarget, float alpha,
               const ColorTransform& colour, PixelRect clip, const RowSpans* spans = nullptr);

}  // namespace ll
