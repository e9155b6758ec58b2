// frame_damage.h - which pixels of a frame differ from the frame before: draw items placed as
// a compositor draws them, and the rectangles between two placed frames that must be redrawn.
//
// A frame is placed once per frame step: every item gets the sprite (or bitmap) it is drawn
// from, the matrix that maps that image onto the target, and the box of target pixels it may
// touch. Two placed frames are compared item by item in drawing order; an item whose image,
// place, alpha and colour transform are the same in both frames is matched, and the boxes of
// every item left unmatched (in the old frame and in the new) are the damage. A pixel outside
// every damaged box is covered by the same matched items, in the same order, in both frames, so
// it keeps its colour: redrawing only the damage gives exactly the pixels of a full redraw.
// A matched item that hides what lies under it (an opaque rectangle of its sprite, copied as it
// is) takes that rectangle out of the boxes of the unmatched items below it: there a pixel is the
// matched item's own, or that of an item above, whose own box is damaged if it changed.
// A still screen has no damage at all, so it costs no drawing, no upload and no present.
// Depends on: render/draw_list.h, render/sprite_cache.h.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sprite_cache.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ll {

class FontSet;

// The design area in app units; compositors draw items only inside it, so the bars around it
// keep the background colour.
inline constexpr float kDesignWidth = 1280;
inline constexpr float kDesignHeight = 800;

// A rectangle of whole pixels, [x0, x1) x [y0, y1). Empty when x1 <= x0 or y1 <= y0.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    PixelRect intersected(const PixelRect& o) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// One draw item as a compositor places it.
struct PlacedItem {
    const GraphicDef* graphic = nullptr;  // the vector graphic, or null for a bitmap
    std::shared_ptr<const Image> bitmap;  // kept, so its address cannot be reused while compared
    float askedScale = 0;                 // the scale the sprite cache was asked for
    float spriteScale = 0;                // the exact scale of the sprite it gave
    float strokeShare = 1;
    int shareStep = 0;
    Matrix imageToTarget;  // sprite or bitmap pixels -> target pixels
    int width = 0, height = 0;
    float alpha = 1;
    ColorTransform colour;
    PixelRect box;     // the target pixels it may change, clipped to the design area
    PixelRect opaque;  // target pixels it sets to its own colours whatever lies under; may be empty
    // Drawn from the cache's turned sprite for its matrix, which holds the pixels drawing the
    // sprite through the matrix gives.
    bool turned = false;

    // Whether the two draw the same pixels in the same place.
    bool sameLook(const PlacedItem& o) const;
};

// A frame ready to draw: the items that draw something, in drawing order, and the target.
struct PlacedFrame {
    std::vector<PlacedItem> items;
    Color background;
    int width = 0, height = 0;  // of the target, in pixels
    PixelRect design;           // the design area in target pixels; items are clipped to it
    Matrix view;                // app units -> target pixels
};

// Whether `m` is close enough to a pure translation that no pixel of an image of width x height
// would move by a twentieth; if so the compositor copies the image by whole pixels, its top left
// at (dx, dy).
bool placesWholePixels(const Matrix& m, int width, int height, int& dx, int& dy);

// How finely a turned item's place is kept: its translation is rounded to a sixteenth of a
// pixel, so that a letter bobbing at an angle comes back to a few places, each drawn once.
inline constexpr float kTurnedSteps = 16;

// The turned sprite of `sprite` for the matrix `placed`: the pixels drawing `sprite` through it
// gives, moved by the whole pixels of its translation (floor(tx), floor(ty)) and then by the
// sprite's origin; empty when too large.
Sprite turnedSprite(const Sprite& sprite, const Matrix& placed);
// The pixels of that turned sprite, as its origin and its far corner; empty when too large.
PixelRect turnedBox(const Sprite& sprite, const Matrix& placed);

// Places `list` for a target of width x height pixels, app units mapped by
// p * viewScale + viewOffset. Begins a frame of `cache` (its sprites are kept while it is drawn) and
// asks it for every graphic's sprite once (rasterizing misses
// with `fonts`), exactly as a full composite does. An item drawn by whole pixels is placed at
// the whole pixels it is drawn at. An item that is turned (rotated, sheared or scaled unevenly)
// is placed at kTurnedSteps of a pixel; one turned the same way as in the frame before is drawn
// from a turned sprite, made once for each place, so that drawing it is a copy. Items with
// alpha 0, a collapsed matrix or nothing painted are left out.
PlacedFrame placeFrame(const DrawList& list, int width, int height, float viewScale, Point viewOffset,
                       SpriteCache& cache, const FontSet* fonts);

// The rectangles of `after` whose pixels may differ from `before` (see the banner), clipped to
// the target and merged (mergeDamage). Empty when the two frames show the same pixels. A change
// of target size, design area or background damages the whole target.
std::vector<PixelRect> damageBetween(const PlacedFrame& before, const PlacedFrame& after);

// Merges nearby rectangles where their union adds little to what they cover, so that drawing
// and uploading them costs few calls; overlapping ones that would cover much more joined are
// kept apart, and cut so that no pixel is held twice while that leaves few enough. At most
// kMaxDamageRects come back, and when together they cover most of `bounds` (more than half of
// it) the whole of `bounds` comes back alone.
inline constexpr size_t kMaxDamageRects = 16;
std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, const PixelRect& bounds);

// Appends `rect` to `out` cut into bands of whole rows, top first, each of at most `maxPixels`
// pixels (one row when a row alone holds more), which together hold each of its pixels once.
// An empty rectangle adds nothing.
void appendBands(const PixelRect& rect, size_t maxPixels, std::vector<PixelRect>& out);

// The placed frame last drawn and the damage of the next one.
class DamageTracker {
public:
    // Makes `frame` the current one and returns the rectangles to redraw for it: all of the
    // target for the first frame and after invalidate(), else damageBetween(last, frame).
    const std::vector<PixelRect>& next(PlacedFrame frame);
    // The frame given to the latest next().
    const PlacedFrame& current() const { return m_current; }
    // The next frame is drawn whole (the target's pixels were lost, or never drawn).
    void invalidate() { m_valid = false; }

private:
    PlacedFrame m_current;
    std::vector<PixelRect> m_damage;
    bool m_valid = false;
};

}  // namespace ll
