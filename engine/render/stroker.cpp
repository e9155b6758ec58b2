// stroker.cpp - stroke outlines and trimming.
//
// The outline of an open line walks its left side forward, a cap round the end, its right side
// back and a cap round the start; a closed line gives two loops, one per side. At each join
// the outer side turns round an arc; the inner side goes through the join point itself. Taken
// as sums of edges, such an outline equals the rectangles of all segments plus the pie slices
// of the joins and the half discs of the caps, all wound the same way round; so its winding
// number is positive exactly on the stroke, however sharp the turns, and a non-zero fill gives
// the stroke.
// Depends on: render/stroker.h, render/vec2.h.
#include "engine/render/stroker.h"

#include "engine/render/vec2.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace ll {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Outliner {
public:
    Outliner(float halfWidth, float tolerance) : m_r(halfWidth) {
        // The largest step along a circle of radius r whose chord stays within tolerance.
        float c = 1 - std::min(tolerance / halfWidth, 1.0f);
        m_maxStep = std::max(2 * std::acos(c), 0.05f);
    }

    // Adds the arc points strictly between centre + from and centre + from rotated by sweep.
    void arc(std::vector<Point>& out, Point centre, Point from, float sweep) const {
        int steps = std::max(1, int(std::ceil(std::fabs(sweep) / m_maxStep)));
        float step = sweep / float(steps);
        for (int i = 1; i < steps; ++i) {
            float a = step * float(i);
            out.push_back(vec::add(centre, vec::rotate(from, std::cos(a), std::sin(a))));
        }
    }

    void dot(std::vector<Polyline>& out, Point centre) const {
        Polyline disc;
        disc.closed = true;
        disc.points.push_back(vec::add(centre, {m_r, 0}));
        arc(disc.points, centre, {m_r, 0}, -2 * kPi);
        out.push_back(std::move(disc));
    }

    // At a join between offsets u (the segment before) and v (after), on one side: an arc when
    // that side is the outer one, the join point when it is the inner one. Caps and outer arcs
    // all turn the negative way; a full reversal turns that way on both sides.
    void join(std::vector<Point>& out, Point at, Point u, Point v) const {
        float sweep = std::atan2(vec::cross(u, v), vec::dot(u, v));
        if (sweep >= kPi - 1e-4f) sweep = -kPi;
        out.push_back(vec::add(at, u));
        if (sweep < 0) {
            arc(out, at, u, sweep);
        } else {
            out.push_back(at);
        }
        out.push_back(vec::add(at, v));
    }

    void stroke(std::vector<Polyline>& out, const Polyline& line) const {
        std::vector<Point> p;
        p.reserve(line.points.size());
        // Steps shorter than this have no direction worth trusting.
        const float eps = m_r * 1e-4f;
        for (Point q : line.points)
            if (p.empty() || vec::distance(q, p.back()) > eps) p.push_back(q);
        bool closed = line.closed;
        while (closed && p.size() > 1 && vec::distance(p.back(), p.front()) <= eps) p.pop_back();
        if (p.empty()) return;
        if (p.size() == 1) {
            dot(out, p[0]);
            return;
        }
        const size_t n = p.size();
        const size_t segments = closed ? n : n - 1;
        std::vector<Point> normal(segments);
        for (size_t i = 0; i < segments; ++i) {
            Point d = vec::sub(p[(i + 1) % n], p[i]);
            normal[i] = vec::mul(vec::perp(d), m_r / vec::length(d));
        }
        auto neg = [](Point a) { return Point{-a.x, -a.y}; };
        if (closed) {
            Polyline left, right;
            left.closed = right.closed = true;
            for (size_t i = 0; i < n; ++i) join(left.points, p[i], normal[(i + n - 1) % n], normal[i]);
            for (size_t k = n; k-- > 0;) join(right.points, p[k], neg(normal[k]), neg(normal[(k + n - 1) % n]));
            out.push_back(std::move(left));
            out.push_back(std::move(right));
            return;
        }
        Polyline poly;
        poly.closed = true;
        std::vector<Point>& o = poly.points;
        o.push_back(vec::add(p[0], normal[0]));
        for (size_t i = 1; i + 1 < n; ++i) join(o, p[i], normal[i - 1], normal[i]);
        o.push_back(vec::add(p[n - 1], normal[n - 2]));
        arc(o, p[n - 1], normal[n - 2], -kPi);
        o.push_back(vec::sub(p[n - 1], normal[n - 2]));
        for (size_t i = n - 2; i >= 1; --i) join(o, p[i], neg(normal[i]), neg(normal[i - 1]));
        o.push_back(vec::sub(p[0], normal[0]));
        arc(o, p[0], neg(normal[0]), -kPi);
        out.push_back(std::move(poly));
    }

private:
    float m_r;
    float m_maxStep;
};

}  // namespace

std::vector<Polyline> strokeOutline(const std::vector<Polyline>& lines, float halfWidth, float tolerance) {
    assert(halfWidth > 0 && tolerance > 0 && "a stroke needs a width and a tolerance");
    std::vector<Polyline> out;
    Outliner outliner(halfWidth, tolerance);
    for (const Polyline& line : lines) outliner.stroke(out, line);
    return out;
}

std::vector<Polyline> trimPolylines(const std::vector<Polyline>& lines, float length) {
    std::vector<Polyline> out;
    float left = length;
    for (const Polyline& line : lines) {
        if (left <= 0) break;
        const size_t n = line.points.size();
        if (n == 0) continue;
        Polyline cut;
        const size_t ends = line.closed && n > 1 ? n + 1 : n;  // a closed line ends where it began
        cut.points.push_back(line.points[0]);
        bool whole = true;
        for (size_t i = 1; i < ends; ++i) {
            Point a = line.points[i - 1], b = line.points[i % n];
            float d = vec::distance(a, b);
            if (d > left) {
                cut.points.push_back(vec::lerp(a, b, left / d));
                left = 0;
                whole = false;
                break;
            }
            left -= d;
            cut.points.push_back(b);
        }
        if (whole) {
            out.push_back(line);
        } else {
            out.push_back(std::move(cut));
        }
    }
    return out;
}

}  // namespace ll
