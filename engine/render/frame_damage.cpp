// frame_damage.cpp - placing items, matching two frames' items in order, merging the damage.
// Depends on: render/frame_damage.h.
#include "engine/render/frame_damage.h"

#include "engine/render/software_compositor.h"

#include <algorithm>
#include <cmath>

namespace ll {

namespace {

bool sameMatrix(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameColour(const ColorTransform& a, const ColorTransform& b) {
    return a.rMul == b.rMul && a.gMul == b.gMul && a.bMul == b.bMul && a.aMul == b.aMul && a.rAdd == b.rAdd &&
           a.gAdd == b.gAdd && a.bAdd == b.bAdd && a.aAdd == b.aAdd;
}

// The target pixels an image of width x height may change when drawn through `m`: its mapped
// corners rounded outwards, and one pixel more for the rounding of translated images and the
// reach of bilinear sampling.
PixelRect boxOf(const Matrix& m, int width, int height, const PixelRect& clip) {
    const Rect area = m.mapRect(Rect::fromXYWH(0, 0, float(width), float(height)));
    // A broken matrix maps to no place: it changes nothing.
    if (std::isnan(area.x0) || std::isnan(area.y0) || std::isnan(area.x1) || std::isnan(area.y1)) return {};
    // Far outside any target: the float -> int conversion below must stay defined.
    constexpr float kFar = 1 << 24;
    auto lo = [&](float v) { return int(std::floor(std::clamp(v, -kFar, kFar))) - 1; };
    auto hi = [&](float v) { return int(std::ceil(std::clamp(v, -kFar, kFar))) + 1; };
    return PixelRect{lo(area.x0), lo(area.y0), hi(area.x1), hi(area.y1)}.intersected(clip);
}

// The pixels a turned item can change: those round what `m` turns the hull of its sprite's
// visible pixels into (RowSpans::hull), widened by the reach of sampling between source pixels,
// and within the box of its whole turned rectangle (`box`).
PixelRect turnedHullBox(const Matrix& m, const std::vector<RowSpans::Corner>& hull, const PixelRect& box) {
    if (hull.empty()) return box;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const RowSpans::Corner& c : hull) {
        const Point p = m.apply({float(c.x), float(c.y)});
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // A target pixel takes some of every source pixel less than one source pixel across and
    // down from where it lands: the hull grows by what that square turns into.
    const float reachX = std::fabs(m.a) + std::fabs(m.c), reachY = std::fabs(m.b) + std::fabs(m.d);
    if (!(x0 <= x1 && y0 <= y1) || !std::isfinite(reachX) || !std::isfinite(reachY)) return box;
    constexpr float kFar = 1 << 24;
    auto lo = [&](float v, float reach) { return int(std::floor(std::clamp(v - reach, -kFar, kFar))) - 1; };
    auto hi = [&](float v, float reach) { return int(std::ceil(std::clamp(v + reach, -kFar, kFar))) + 1; };
    return PixelRect{lo(x0, reachX), lo(y0, reachY), hi(x1, reachX), hi(y1, reachY)}.intersected(box);
}

// A pixel position from a float, held far enough out that no sum of it with an image's size
// overflows; NaN goes to the far left.
int toPixel(float v) {
    constexpr float kFar = 1 << 28;
    return v > -kFar ? (v < kFar ? int(v) : int(kFar)) : -int(kFar);
}

// The target pixels that `item`, placed by whole pixels with its top left at (dx, dy), sets
// whatever lies under them: the opaque `area` of its sprite, when the sprite is copied unchanged.
PixelRect opaqueOf(const PlacedItem& item, const RowSpans::Area& area, int dx, int dy) {
    if (area.empty() || std::lround(item.alpha * 255) != 255 || !item.colour.isIdentity()) return {};
    return PixelRect{area.x0 + dx, area.y0 + dy, area.x1 + dx, area.y1 + dy}.intersected(item.box);
}

// For a turned item of `sprite`: its place rounded to kTurnedSteps of a pixel, and whether it is
// drawn from the cache's turned sprite for that place, made here when the turn holds from the
// frame before and there is room for it.
bool placeTurned(PlacedItem& placed, const Sprite& sprite, SpriteCache& cache) {
    Matrix& m = placed.imageToTarget;
    m.tx = std::round(m.tx * kTurnedSteps) / kTurnedSteps;
    m.ty = std::round(m.ty * kTurnedSteps) / kTurnedSteps;
    bool steady = false;
    const Sprite* turned = cache.getTurned(*placed.graphic, placed.askedScale, placed.strokeShare, m, steady);
    // Room is looked for before the sprite is drawn: one made only to be thrown away would be
    // made again on every frame the turn holds.
    const PixelRect box = !turned && steady ? turnedBox(sprite, m) : PixelRect{};
    if (!box.empty() && cache.roomForTurned(size_t(box.x1 - box.x0) * size_t(box.y1 - box.y0) * 4)) {
        Sprite made = turnedSprite(sprite, m);
        if (!made.image.empty() && cache.roomForTurned(made.bytes()))
            turned = &cache.addTurned(*placed.graphic, placed.askedScale, placed.strokeShare, m, std::move(made));
    }
    return turned && turned->scale == sprite.scale;
}

// Adds to `out` the parts of `r` outside `hole`: none, `r` itself, or up to four bands.
void addOutside(std::vector<PixelRect>& out, const PixelRect& r, const PixelRect& hole) {
    const PixelRect h = r.intersected(hole);
    if (h.empty()) {
        out.push_back(r);
        return;
    }
    const PixelRect pieces[4] = {{r.x0, r.y0, r.x1, h.y0}, {r.x0, h.y1, r.x1, r.y1}, {r.x0, h.y0, h.x0, h.y1},
                                 {h.x1, h.y0, r.x1, h.y1}};
    for (const PixelRect& piece : pieces)
        if (!piece.empty()) out.push_back(piece);
}

// How far ahead the matching looks for an item that was inserted or removed.
constexpr size_t kLookAhead = 8;

}  // namespace

PixelRect PixelRect::intersected(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool placesWholePixels(const Matrix& m, int width, int height, int& dx, int& dy) {
    float drift = std::max({std::fabs(m.a - 1), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d - 1)});
    if (!(drift * float(std::max(width, height)) < 0.05f)) return false;
    dx = toPixel(std::round(m.tx));
    dy = toPixel(std::round(m.ty));
    return true;
}

bool PlacedItem::sameLook(const PlacedItem& o) const {
    return graphic == o.graphic && bitmap == o.bitmap && spriteScale == o.spriteScale && shareStep == o.shareStep &&
           width == o.width && height == o.height && alpha == o.alpha && sameMatrix(imageToTarget, o.imageToTarget) &&
           sameColour(colour, o.colour);
}

PixelRect turnedBox(const Sprite& sprite, const Matrix& placed) {
    // Drawn in place of the sprite by whole pixels, where it falls between them is kept.
    const Matrix m{placed.a, placed.b, placed.c, placed.d, placed.tx - std::floor(placed.tx),
                   placed.ty - std::floor(placed.ty)};
    const Rect area = m.mapRect(Rect::fromXYWH(0, 0, float(sprite.image.width), float(sprite.image.height)));
    if (!(area.x1 - area.x0 <= float(kMaxSpriteSide) && area.y1 - area.y0 <= float(kMaxSpriteSide))) return {};
    const PixelRect box{int(std::floor(area.x0)), int(std::floor(area.y0)), int(std::ceil(area.x1)),
                        int(std::ceil(area.y1))};
    return box.empty() ? PixelRect{} : box;
}

Sprite turnedSprite(const Sprite& sprite, const Matrix& placed) {
    Sprite turned;
    turned.scale = sprite.scale;
    const PixelRect box = turnedBox(sprite, placed);
    if (box.empty()) return turned;
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    turned.image = Image::blank(w, h);
    turned.origin = {float(box.x0), float(box.y0)};
    const Matrix m{placed.a, placed.b, placed.c, placed.d, placed.tx - std::floor(placed.tx) - float(box.x0),
                   placed.ty - std::floor(placed.ty) - float(box.y0)};
    drawImage(turned.image, sprite.image, m, 1, ColorTransform{}, PixelRect{0, 0, w, h});
    turned.spans = RowSpans::of(turned.image);
    return turned;
}

PlacedFrame placeFrame(const DrawList& list, int width, int height, float viewScale, Point viewOffset,
                       SpriteCache& cache, const FontSet* fonts) {
    cache.beginFrame(list.screen);
    PlacedFrame frame;
    frame.background = list.background;
    frame.width = width;
    frame.height = height;
    frame.design = PixelRect{int(std::lround(viewOffset.x)), int(std::lround(viewOffset.y)),
                             int(std::lround(viewOffset.x + kDesignWidth * viewScale)),
                             int(std::lround(viewOffset.y + kDesignHeight * viewScale))}
                       .intersected({0, 0, width, height});
    frame.view = Matrix{viewScale, 0, 0, viewScale, viewOffset.x, viewOffset.y};
    frame.items.reserve(list.items.size());
    for (const DrawItem& item : list.items) {
        if (!(item.alpha > 0)) continue;
        const Matrix toTarget = frame.view * item.world;
        PlacedItem placed;
        RowSpans::Area opaqueArea;      // of the sprite
        const Sprite* drawn = nullptr;  // the sprite, for a graphic
        placed.alpha = std::min(item.alpha, 1.0f);
        placed.colour = item.colour;
        placed.strokeShare = item.strokeShare;
        if (item.graphic) {
            // Rasterize at the larger of the two axis scales, so the sprite is never enlarged.
            const float scale = std::max(std::hypot(toTarget.a, toTarget.b), std::hypot(toTarget.c, toTarget.d));
            if (!(scale > 0) || !std::isfinite(scale)) continue;
            const Sprite& sprite = cache.get(*item.graphic, scale, item.strokeShare, fonts);
            if (sprite.image.empty()) continue;
            placed.graphic = item.graphic;
            placed.askedScale = scale;
            placed.spriteScale = sprite.scale;
            placed.shareStep = SpriteCache::shareStep(item.strokeShare);
            placed.imageToTarget = toTarget * Matrix::scaling(1 / sprite.scale, 1 / sprite.scale) *
                                   Matrix::translation(-sprite.origin.x, -sprite.origin.y);
            placed.width = sprite.image.width;
            placed.height = sprite.image.height;
            opaqueArea = sprite.spans.opaqueArea;
            drawn = &sprite;
        } else if (item.bitmap && !item.bitmap->empty()) {
            placed.bitmap = item.bitmap;
            placed.imageToTarget = toTarget;
            placed.width = item.bitmap->width;
            placed.height = item.bitmap->height;
        } else {
            continue;
        }
        // An image drawn by whole pixels is placed exactly where it is drawn: an item drifting
        // by less than a pixel then looks the same from frame to frame and damages nothing, and
        // its box needs no margin for rounding.
        int dx = 0, dy = 0;
        if (placesWholePixels(placed.imageToTarget, placed.width, placed.height, dx, dy)) {
            placed.imageToTarget = Matrix::translation(float(dx), float(dy));
            placed.box = PixelRect{dx, dy, dx + placed.width, dy + placed.height}.intersected(frame.design);
            placed.opaque = opaqueOf(placed, opaqueArea, dx, dy);
        } else {
            if (drawn) placed.turned = placeTurned(placed, *drawn, cache);
            placed.box = boxOf(placed.imageToTarget, placed.width, placed.height, frame.design);
            if (drawn) placed.box = turnedHullBox(placed.imageToTarget, drawn->spans.hull, placed.box);
        }
        if (placed.box.empty()) continue;
        frame.items.push_back(std::move(placed));
    }
    return frame;
}

std::vector<PixelRect> damageBetween(const PlacedFrame& before, const PlacedFrame& after) {
    const PixelRect whole{0, 0, after.width, after.height};
    if (before.width != after.width || before.height != after.height || !(before.design == after.design) ||
        !(before.background == after.background))
        return {whole};
    const std::vector<PlacedItem>& a = before.items;
    const std::vector<PlacedItem>& b = after.items;
    // The boxes of the unmatched items, each with the number of matched pairs below it, and the
    // opaque rectangles of the matched pairs, each with its place among them.
    std::vector<std::pair<PixelRect, size_t>> changed;
    std::vector<std::pair<PixelRect, size_t>> hiding;
    size_t matched = 0;
    auto unmatched = [&](const PlacedItem& item) { changed.emplace_back(item.box, matched); };
    size_t i = 0, j = 0;
    // Matches in order: a pair that looks the same is kept; otherwise a short look ahead tells
    // an insertion or a removal from a change, so that one new item does not unmatch all after it.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i].sameLook(b[j])) {
            if (!b[j].opaque.empty()) hiding.emplace_back(b[j].opaque, matched);
            ++matched, ++i, ++j;
            continue;
        }
        bool resynced = false;
        for (size_t k = 1; k <= kLookAhead && j < b.size() && i + k < a.size(); ++k) {
            if (!a[i + k].sameLook(b[j])) continue;
            for (size_t r = i; r < i + k; ++r) unmatched(a[r]);  // removed
            i += k;
            resynced = true;
            break;
        }
        for (size_t k = 1; !resynced && k <= kLookAhead && i < a.size() && j + k < b.size(); ++k) {
            if (!a[i].sameLook(b[j + k])) continue;
            for (size_t r = j; r < j + k; ++r) unmatched(b[r]);  // inserted
            j += k;
            resynced = true;
        }
        if (resynced) continue;
        if (i < a.size()) unmatched(a[i++]);
        if (j < b.size()) unmatched(b[j++]);
    }
    std::vector<PixelRect> rects, pieces, cut;
    for (const auto& [box, below] : changed) {
        pieces.assign(1, box);
        for (const auto& [hidden, place] : hiding) {
            if (place < below || hidden.intersected(box).empty()) continue;
            cut.clear();
            for (const PixelRect& piece : pieces) addOutside(cut, piece, hidden);
            pieces.swap(cut);
        }
        rects.insert(rects.end(), pieces.begin(), pieces.end());
    }
    return mergeDamage(std::move(rects), whole);
}

namespace {

// Adds the pixels of `r` that out[from..] does not hold yet, as at most four rectangles per
// rectangle it overlaps, so that no pixel is held twice.
void addUncovered(std::vector<PixelRect>& out, PixelRect r, size_t from = 0) {
    for (size_t i = from; i < out.size(); ++i) {
        const PixelRect o = out[i];
        if (o.intersected(r).empty()) continue;
        // r minus o: the bands above and below o, and the parts left and right of it between.
        const PixelRect pieces[4] = {{r.x0, r.y0, r.x1, std::min(r.y1, o.y0)},
                                     {r.x0, std::max(r.y0, o.y1), r.x1, r.y1},
                                     {r.x0, std::max(r.y0, o.y0), std::min(r.x1, o.x0), std::min(r.y1, o.y1)},
                                     {std::max(r.x0, o.x1), std::max(r.y0, o.y0), r.x1, std::min(r.y1, o.y1)}};
        for (const PixelRect& piece : pieces)
            if (!piece.empty()) addUncovered(out, piece, i + 1);
        return;
    }
    out.push_back(r);
}

// How much more the union of a and b covers than the two do together.
int64_t growthOf(const PixelRect& a, const PixelRect& b) {
    return a.united(b).area() - a.area() - b.area() + a.intersected(b).area();
}

}  // namespace

void appendBands(const PixelRect& rect, size_t maxPixels, std::vector<PixelRect>& out) {
    if (rect.empty()) return;
    const int rows = int(std::clamp<size_t>(maxPixels / size_t(rect.x1 - rect.x0), 1, size_t(rect.y1 - rect.y0)));
    for (int y = rect.y0; y < rect.y1; y += rows) out.push_back({rect.x0, y, rect.x1, std::min(y + rows, rect.y1)});
}

std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, const PixelRect& bounds) {
    std::vector<PixelRect> out;
    // Beyond this many the pairwise merging costs more than drawing their union would.
    if (rects.size() > 128) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.united(r.intersected(bounds));
        rects.assign(1, all);
    }
    for (const PixelRect& r : rects) {
        PixelRect c = r.intersected(bounds);
        if (!c.empty()) out.push_back(c);
    }
    // Two rectangles become one when their union adds little to what they cover together: the
    // gap costs less than the calls a second rectangle would. Overlapping ones whose union
    // would hold much neither does (neighbouring letters, one item crossing another) stay apart.
    // The pairs are taken in order, the first that may join joining, as if every scan began
    // again from the first pair; a scan only goes back to pairs with the rectangle that grew.
    constexpr int64_t kSlack = 64 * 64;
    auto joins = [&](size_t p, size_t q) { return growthOf(out[p], out[q]) <= kSlack; };
    for (size_t p = 0; p < out.size();) {
        size_t q = p + 1;
        while (q < out.size() && !joins(p, q)) ++q;
        if (q == out.size()) {
            ++p;
            continue;
        }
        out[p] = out[p].united(out[q]);
        out.erase(out.begin() + std::ptrdiff_t(q));
        // Of the pairs before p, only those with the grown rectangle can join now.
        for (;;) {
            size_t e = 0;
            while (e < p && !joins(e, p)) ++e;
            if (e == p) break;
            out[e] = out[e].united(out[p]);
            out.erase(out.begin() + std::ptrdiff_t(p));
            p = e;
        }
    }
    // Still too many: join the pair whose union grows least, until few enough are left.
    while (out.size() > kMaxDamageRects) {
        size_t bestP = 0, bestQ = 1;
        int64_t bestGrowth = -1;
        for (size_t p = 0; p < out.size(); ++p) {
            for (size_t q = p + 1; q < out.size(); ++q) {
                const int64_t growth = growthOf(out[p], out[q]);
                if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestP = p, bestQ = q;
            }
        }
        out[bestP] = out[bestP].united(out[bestQ]);
        out.erase(out.begin() + std::ptrdiff_t(bestQ));
    }
    // The overlaps cut apart, so that no pixel is drawn twice, unless that makes too many.
    std::vector<PixelRect> disjoint;
    for (const PixelRect& r : out) addUncovered(disjoint, r);
    if (disjoint.size() <= kMaxDamageRects) out = std::move(disjoint);
    int64_t covered = 0;
    for (const PixelRect& r : out) covered += r.area();
    if (!out.empty() && covered * 2 > bounds.area()) return {bounds};
    return out;
}

const std::vector<PixelRect>& DamageTracker::next(PlacedFrame frame) {
    if (m_valid) {
        m_damage = damageBetween(m_current, frame);
    } else {
        m_damage.assign(1, PixelRect{0, 0, frame.width, frame.height});
        if (m_damage[0].empty()) m_damage.clear();
    }
    m_current = std::move(frame);
    m_valid = true;
    return m_damage;
}

}  // namespace ll
