// rasterizer.cpp - signed-area coverage accumulation and painting of covered pixels.
// Depends on: render/rasterizer.h, render/pixel_ops.h.
#include "engine/render/rasterizer.h"

#include "engine/render/pixel_ops.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

namespace ll {

namespace {

// Rows rasterized at a time.
constexpr int kBandRows = 64;

uint32_t premultiplied(Color c) {
    uint8_t px[4];
    premultiply(c, px);
    return pixel::load(px);
}

// 256 premultiplied colours along a gradient, interpolated in straight colour between stops
// (as SVG does). Stops are sorted by offset; before the first and after the last the end
// colours continue.
std::array<uint32_t, 256> gradientTable(const std::vector<GradientStop>& stops) {
    std::array<uint32_t, 256> table;
    size_t k = 0;
    for (int i = 0; i < 256; ++i) {
        float t = float(i) / 255;
        while (k + 1 < stops.size() && stops[k + 1].offset < t) ++k;
        const GradientStop& a = stops[k];
        const GradientStop& b = stops[std::min(k + 1, stops.size() - 1)];
        float span = b.offset - a.offset;
        float f = span > 0 ? std::clamp((t - a.offset) / span, 0.0f, 1.0f) : (t < a.offset ? 0.0f : 1.0f);
        auto mix = [&](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * f)); };
        table[size_t(i)] = premultiplied({mix(a.color.r, b.color.r), mix(a.color.g, b.color.g),
                                          mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)});
    }
    return table;
}

// The coverage 0..255 of a pixel whose running sum of cells is `sum`.
uint32_t coverageOf(float sum, bool evenOdd) {
    float a = std::fabs(sum);
    if (evenOdd) {
        a = std::fmod(a, 2.0f);
        if (a > 1) a = 2 - a;
    } else {
        a = std::min(a, 1.0f);
    }
    return uint32_t(a * 255 + 0.5f);
}

// Whether the two cells from `cells` on both hold nothing.
bool bothEmpty(const float* cells) {
    uint64_t bits;
    std::memcpy(&bits, cells, sizeof bits);
    return bits == 0;
}

// The entry of a gradient's table for its parameter t (clamped to 0..1).
size_t gradientIndex(float t) { return size_t(std::clamp(t, 0.0f, 1.0f) * 255 + 0.5f); }

// `count` pixels from dst on, each with the premultiplied word `src` drawn over it.
void paintRun(uint8_t* dst, int count, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 0) return;
    if (a == 255) {
        for (int i = 0; i < count; ++i, dst += 4) pixel::store(dst, src);
        return;
    }
    for (int i = 0; i < count; ++i, dst += 4) pixel::store(dst, src + pixel::scale(pixel::load(dst), 255 - a));
}

}  // namespace

void Rasterizer::addLine(Point a, Point b) {
    if (a.y == b.y) return;
    float dir = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        dir = -1;
    }
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    float x = a.x;
    float yTop = a.y;
    if (yTop < 0) {
        x -= yTop * dxdy;
        yTop = 0;
    }
    const int rowEnd = std::min(m_height, int(std::ceil(b.y)));
    const size_t stride = size_t(m_width) + 2;
    for (int y = int(yTop); y < rowEnd; ++y) {
        float* row = m_cells.data() + size_t(y) * stride;
        float dy = std::min(float(y + 1), b.y) - std::max(float(y), yTop);
        float xNext = x + dxdy * dy;
        float d = dy * dir;
        float x0 = std::min(x, xNext), x1 = std::max(x, xNext);
        // Clipping leaves x in [0, width]; rounding may step a hair outside.
        x0 = std::clamp(x0, 0.0f, float(m_width));
        x1 = std::clamp(x1, 0.0f, float(m_width));
        float x0Floor = std::floor(x0);
        int x0i = int(x0Floor);
        float x1Ceil = std::ceil(x1);
        int x1i = int(x1Ceil);
        m_rowMin[size_t(y)] = std::min(m_rowMin[size_t(y)], x0i);
        if (x1i <= x0i + 1) {
            // The edge stays within one column: the area right of it there is a trapezoid.
            float xmf = 0.5f * (x0 + x1) - x0Floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
            m_rowMax[size_t(y)] = std::max(m_rowMax[size_t(y)], x0i + 1);
        } else {
            // Across several columns: a triangle in the first, a growing strip in between
            // (the same amount s per column), the rest of the trapezoid in the last.
            float s = 1 / (x1 - x0);
            float x0f = x0 - x0Floor;
            float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
            float x1f = x1 - x1Ceil + 1;
            float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1 - a0 - am);
            } else {
                float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                float a2 = a1 + float(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1 - a2 - am);
            }
            row[x1i] += d * am;
            m_rowMax[size_t(y)] = std::max(m_rowMax[size_t(y)], x1i);
        }
        x = xNext;
    }
}

void Rasterizer::addClippedLine(Point a, Point b) {
    // Only x needs clipping: rows outside are skipped while drawing. What lies right of the
    // area never reaches a visible pixel (sums run left to right) and is dropped; what lies left
    // of it still covers everything to its right, so it moves onto the left border. The pieces
    // keep the edge's direction, which carries its winding.
    const float w = float(m_width);
    if (a.x >= w && b.x >= w) return;
    if (a.x <= 0 && b.x <= 0) {
        addLine({0, a.y}, {0, b.y});
        return;
    }
    auto at = [&](float x) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    Point p = a.x > w ? at(w) : a;
    Point q = b.x > w ? at(w) : b;
    if (p.x < 0) {
        Point c = at(0);
        addLine({0, p.y}, c);
        p = c;
    } else if (q.x < 0) {
        Point c = at(0);
        addLine(p, c);
        addLine(c, {0, q.y});
        return;
    }
    addLine(p, q);
}

void Rasterizer::fill(Image& target, const std::vector<Polyline>& polygons, FillRule rule, const Paint& paint,
                      const Matrix& paintToPixels) {
    if (paint.isNone() || target.empty()) return;
    if (paint.kind == Paint::Kind::Linear && paint.stops.empty()) return;

    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Polyline& poly : polygons)
        for (Point p : poly.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    if (!(minX <= maxX && minY <= maxY)) return;
    const int ox = std::max(0, int(std::floor(minX))), oy = std::max(0, int(std::floor(minY)));
    const int ex = std::min(target.width, int(std::ceil(maxX))), ey = std::min(target.height, int(std::ceil(maxY)));
    if (ex <= ox || ey <= oy) return;
    m_width = ex - ox;
    const size_t stride = size_t(m_width) + 2;

    // Colour source: one premultiplied colour, or a table looked up by the gradient parameter
    // t, which is affine in pixel position: t = tA x + tB y + tC at pixel centres.
    uint32_t solid = 0;
    std::array<uint32_t, 256> table{};
    float tA = 0, tB = 0, tC = 0;
    bool gradient = false;
    if (paint.kind == Paint::Kind::Solid) {
        solid = premultiplied(paint.color);
    } else {
        Point v{paint.to.x - paint.from.x, paint.to.y - paint.from.y};
        float vv = v.x * v.x + v.y * v.y;
        Matrix inv = paintToPixels.inverse();
        if (paint.stops.size() < 2 || vv == 0 || (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0)) {
            solid = premultiplied(paint.stops.back().color);
        } else {
            gradient = true;
            table = gradientTable(paint.stops);
            tA = (inv.a * v.x + inv.b * v.y) / vv;
            tB = (inv.c * v.x + inv.d * v.y) / vv;
            tC = ((inv.tx - paint.from.x) * v.x + (inv.ty - paint.from.y) * v.y) / vv;
        }
    }
    if (!gradient && solid == 0) return;
    // A solid colour at every coverage, looked up instead of scaled per pixel.
    std::array<uint32_t, 256> atCoverage{};
    if (!gradient)
        for (uint32_t c = 0; c < 256; ++c) atCoverage[c] = pixel::scale(solid, c);

    const bool evenOdd = rule == FillRule::EvenOdd;
    // Bands of rows, so that the area buffer stays small however large the shape is (a
    // full-screen background would otherwise need a float per pixel of the whole screen).
    for (int top = oy; top < ey; top += kBandRows) {
        m_height = std::min(kBandRows, ey - top);
        // Every cell holds nothing between bands (the rows below leave them so), so a band
        // needs no clearing of its own.
        if (m_cells.size() < stride * size_t(m_height)) m_cells.resize(stride * size_t(m_height), 0.0f);
        m_rowMin.assign(size_t(m_height), m_width + 2);
        m_rowMax.assign(size_t(m_height), -1);
        for (const Polyline& poly : polygons) {
            const size_t n = poly.points.size();
            for (size_t i = 0; i < n; ++i) {
                Point a = poly.points[i], b = poly.points[(i + 1) % n];
                addClippedLine({a.x - float(ox), a.y - float(top)}, {b.x - float(ox), b.y - float(top)});
            }
        }
        for (int y = 0; y < m_height; ++y) {
            const int first = m_rowMin[size_t(y)];
            if (first > m_width) continue;
            const int last = m_rowMax[size_t(y)];
            float* row = m_cells.data() + size_t(y) * stride;
            uint8_t* out = target.pixel(ox, top + y);
            const float rowT = tB * (float(top + y) + 0.5f) + tC + tA * (float(ox) + 0.5f);
            float sum = 0;
            // The cells read are emptied as they are read; the two past the last column are
            // never read.
            row[m_width] = row[m_width + 1] = 0;
            for (int x = first; x < m_width;) {
                sum += row[x];
                row[x] = 0;
                // The cells after x that hold nothing leave the sum, and so the coverage, as it
                // is at x: inside a shape that is most of its pixels. No cell past `last` holds
                // anything.
                int end = x + 1;
                const int scanEnd = std::min(last, m_width - 1);
                // Two cells a step: a cell that holds nothing is +0 (sums of cells never give -0).
                while (end < scanEnd && bothEmpty(row + end)) end += 2;
                while (end <= scanEnd && row[end] == 0.0f) ++end;
                if (end > last) end = m_width;
                const uint32_t coverage = coverageOf(sum, evenOdd);
                if (coverage == 0) {
                    if (end == m_width) break;  // nothing more in this row
                    x = end;
                    continue;
                }
                uint8_t* px = out + size_t(x) * 4;
                if (!gradient) {
                    paintRun(px, end - x, atCoverage[coverage]);
                } else if (tA == 0) {
                    // A gradient along y only: one colour across the row.
                    paintRun(px, end - x, pixel::scale(table[gradientIndex(rowT)], coverage));
                } else {
                    for (int i = x; i < end; ++i, px += 4)
                        pixel::blendOver(px, pixel::scale(table[gradientIndex(rowT + tA * float(i))], coverage));
                }
                x = end;
            }
        }
    }
}

}  // namespace ll
