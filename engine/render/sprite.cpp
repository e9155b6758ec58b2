// sprite.cpp - graphics to sprites: shapes to outlines, strokes to polygons, then fills.
// Depends on: render/sprite.h, render/rasterizer.h, render/stroker.h, render/shape_path.h,
// render/font.h, core/log.h.
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/rasterizer.h"
#include "engine/render/shape_path.h"
#include "engine/render/stroker.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace ll {

namespace {

// How far flattened curves may stray from the true ones, in sprite pixels. Chords fall inside
// convex curves, so this also bounds how much thinner a small round shape gets: at 0.03 a
// circle of radius 4 px keeps 99% of its area.
constexpr float kTolerance = 0.03f;

struct Layer {
    std::vector<Polyline> polygons;  // sprite pixels, before the origin is added
    FillRule rule = FillRule::NonZero;
    const Paint* paint = nullptr;
};

void scalePoints(std::vector<Polyline>& lines, float s) {
    for (Polyline& l : lines)
        for (Point& p : l.points) p = {p.x * s, p.y * s};
}

}  // namespace

Sprite rasterizeGraphic(const GraphicDef& graphic, float scale, float strokeShare, const FontSet* fonts) {
    assert(scale > 0 && std::isfinite(scale) && "sprites need a positive scale");
    Sprite sprite;
    sprite.scale = scale;
    const float tolerance = kTolerance / scale;  // in graphic units
    strokeShare = std::clamp(strokeShare, 0.0f, 1.0f);

    // Outlines in graphic units, and the strokes' centre lines, for measuring their length.
    struct Outline {
        const ShapeDef* shape;
        std::vector<Polyline> lines;
    };
    std::vector<Outline> outlines;
    double strokeLength = 0;
    for (size_t i = 0; i < graphic.shapes.size(); ++i) {
        const ShapeDef& shape = graphic.shapes[i];
        bool fills = !shape.fill.isNone(), strokes = !shape.stroke.isNone() && shape.strokeWidth > 0;
        if (!fills && !strokes) continue;
        std::string error;
        std::optional<Path> path = shapePath(shape, fonts, &error);
        if (!path) {
            logLine("render: graphic '" + graphic.name + "' shape " + std::to_string(i + 1) + ": bad path data: " + error);
            continue;
        }
        Outline o{&shape, path->flatten(tolerance)};
        if (strokes) strokeLength += polylineLength(o.lines);
        outlines.push_back(std::move(o));
    }

    std::vector<Layer> layers;
    float strokeLeft = float(strokeLength * strokeShare);
    for (Outline& o : outlines) {
        const ShapeDef& shape = *o.shape;
        bool strokes = !shape.stroke.isNone() && shape.strokeWidth > 0;
        std::vector<Polyline> centreLines;
        if (strokes && strokeShare > 0) {
            if (strokeShare >= 1) {
                centreLines = o.lines;
            } else if (strokeLeft > 0) {
                centreLines = trimPolylines(o.lines, strokeLeft);
                strokeLeft -= polylineLength(o.lines);
            }
        }
        if (!shape.fill.isNone()) {
            Layer fill{std::move(o.lines), shape.fillRule, &shape.fill};
            scalePoints(fill.polygons, scale);
            layers.push_back(std::move(fill));
        }
        if (!centreLines.empty()) {
            scalePoints(centreLines, scale);
            layers.push_back({strokeOutline(centreLines, shape.strokeWidth * scale / 2, kTolerance), FillRule::NonZero,
                              &shape.stroke});
        }
    }

    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Layer& layer : layers)
        for (const Polyline& poly : layer.polygons)
            for (Point p : poly.points) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
    if (!(minX <= maxX && minY <= maxY)) return sprite;
    // One pixel of padding on each side.
    const float x0 = std::floor(minX) - 1, y0 = std::floor(minY) - 1;
    const float width = std::ceil(maxX) + 1 - x0, height = std::ceil(maxY) + 1 - y0;
    if (!(width <= float(kMaxSpriteSide) && height <= float(kMaxSpriteSide))) {
        logLine("render: graphic '" + graphic.name + "' at scale " + std::to_string(scale) + " is too large to rasterize");
        return sprite;
    }
    sprite.origin = {-x0, -y0};
    sprite.image = Image::blank(int(width), int(height));
    const Matrix toPixels{scale, 0, 0, scale, -x0, -y0};
    Rasterizer rasterizer;
    for (Layer& layer : layers) {
        for (Polyline& poly : layer.polygons)
            for (Point& p : poly.points) p = {p.x - x0, p.y - y0};
        rasterizer.fill(sprite.image, layer.polygons, layer.rule, *layer.paint, toPixels);
    }
    sprite.spans = RowSpans::of(sprite.image);
    return sprite;
}

}  // namespace ll
