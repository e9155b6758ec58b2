// geometry.h - points, rectangles, 2D affine matrices and colours shared by the whole engine.
//
// Units: app units of the 1280 x 800 design size; x grows to the right, y downwards.
// Depends on: nothing but the standard library.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ll {

struct Point {
    float x = 0;
    float y = 0;
};

// An axis-aligned rectangle. A default-constructed Rect is empty: it contains nothing,
// overlaps nothing, and uniting it with another rectangle gives that rectangle.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool valid = false;

    static Rect fromXYWH(float x, float y, float w, float h) { return {x, y, x + w, y + h, true}; }
    float width() const { return valid ? x1 - x0 : 0; }
    float height() const { return valid ? y1 - y0 : 0; }
    Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    bool contains(Point p) const { return valid && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    // Touching edges count as overlap, so two pieces that just meet hit each other.
    bool overlaps(const Rect& o) const {
        return valid && o.valid && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
    Rect united(const Rect& o) const {
        if (!valid) return o;
        if (!o.valid) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1), true};
    }
    Rect inflated(float d) const { return valid ? Rect{x0 - d, y0 - d, x1 + d, y1 + d, true} : *this; }
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part: for vectors, not points.
    Point applyVector(Point v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this * m: first m, then this.
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b,         b * m.a + d * m.b,         a * m.c + c * m.d,
                b * m.c + d * m.d,         a * m.tx + c * m.ty + tx,  b * m.tx + d * m.ty + ty};
    }
    // The inverse; a singular matrix (a clip scaled to nothing) inverts to all zeros,
    // which maps every point onto one and so hits nothing by accident.
    Matrix inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float id = 1 / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // The screen-aligned rectangle around the image of r.
    Rect mapRect(const Rect& r) const {
        if (!r.valid) return r;
        Point p[4] = {apply({r.x0, r.y0}), apply({r.x1, r.y0}), apply({r.x0, r.y1}), apply({r.x1, r.y1})};
        Rect out{p[0].x, p[0].y, p[0].x, p[0].y, true};
        for (const Point& q : p) {
            out.x0 = std::min(out.x0, q.x);
            out.y0 = std::min(out.y0, q.y);
            out.x1 = std::max(out.x1, q.x);
            out.y1 = std::max(out.y1, q.y);
        }
        return out;
    }
    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

// 8-bit straight (not premultiplied) RGBA.
struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color&) const = default;
};

// A colour transform applied when compositing: out = in * mul + add, per channel, with the
// add terms in 0..255. The identity leaves colours alone; the photo transition's white flash
// is an add of up to 255 on red, green and blue.
struct ColorTransform {
    float rMul = 1, gMul = 1, bMul = 1, aMul = 1;
    float rAdd = 0, gAdd = 0, bAdd = 0, aAdd = 0;

    bool isIdentity() const {
        return rMul == 1 && gMul == 1 && bMul == 1 && aMul == 1 && rAdd == 0 && gAdd == 0 && bAdd == 0 &&
               aAdd == 0;
    }
    // this after inner: the combined transform of a child (inner) inside its parent (this).
    ColorTransform operator*(const ColorTransform& in) const {
        return {rMul * in.rMul,         gMul * in.gMul,         bMul * in.bMul,         aMul * in.aMul,
                rAdd + rMul * in.rAdd,  gAdd + gMul * in.gAdd,  bAdd + bMul * in.bAdd,  aAdd + aMul * in.aAdd};
    }
};

}  // namespace ll
