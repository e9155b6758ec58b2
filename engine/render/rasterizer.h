// rasterizer.h - the anti-aliased scanline rasterizer: fills polygons into a premultiplied
// image with exact area coverage, non-zero or even-odd, in a solid colour or a linear gradient.
//
// Coverage is found the way font rasterizers do it: every edge adds, to each cell it crosses,
// the signed area it covers there and the signed height it spans to the cells on its right;
// a running sum along each row then gives each pixel the exact winding-weighted area of the
// polygons inside it. Where polygons overlap along an edge inside one pixel the sum is an
// approximation (the pixel counts the overlap twice before clamping), as in every renderer of
// this kind.
// Depends on: core/graphic.h (Paint, FillRule), render/path.h (Polyline), core/image.h.
#pragma once

#include "engine/core/graphic.h"
#include "engine/core/image.h"
#include "engine/render/path.h"

#include <vector>

namespace ll {

// Reusable working memory for fills: one object can fill any number of polygons into any
// number of images, and keeps its buffers between calls. Not thread-safe; cheap to create.
class Rasterizer {
public:
    // Fills `polygons` (pixel coordinates of `target`, x right and y down, pixel (i, j) covering
    // [i, i+1) x [j, j+1); each polygon closed implicitly, open or not) with `paint`, blended
    // over what the target holds (source over). `paintToPixels` maps the paint's units (a
    // gradient's line) to the target's pixels. Parts outside the target are clipped. A None
    // paint, or a gradient without stops, fills nothing; a gradient with one stop, or with its
    // two ends equal, fills with its last stop's colour.
    void fill(Image& target, const std::vector<Polyline>& polygons, FillRule rule, const Paint& paint,
              const Matrix& paintToPixels);

private:
    void addLine(Point a, Point b);
    void addClippedLine(Point a, Point b);
    std::vector<float> m_cells;  // per row: width + 2 cells of accumulated area
    std::vector<int> m_rowMin, m_rowMax;
    int m_width = 0, m_height = 0;
};

}  // namespace ll
