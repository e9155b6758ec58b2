// path.cpp - Path building, SVG path data parsing (arcs to cubics), flattening, bounds, length.
// Depends on: render/path.h, render/vec2.h.
#include "engine/render/path.h"

#include "engine/render/vec2.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace ll {

// -- building -------------------------------------------------------------------------------

void Path::moveTo(Point p) {
    // A move right after a move replaces it: an empty contour draws nothing.
    if (!m_verbs.empty() && m_verbs.back() == Verb::Move) {
        m_points.back() = p;
    } else {
        m_verbs.push_back(Verb::Move);
        m_points.push_back(p);
    }
    // The contour's start is kept apart from the current point because close() has to return to
    // it.
    m_current = m_contourStart = p;
    m_open = true;
}

// After close() the current point is the start of the closed contour, so a line or curve that
// follows begins a new contour there. This keeps a Move in front of every drawn contour, which
// flatten() and bounds() rely on to know where a segment starts.
void Path::ensureContour() {
    if (!m_open) moveTo(m_current);
}

void Path::lineTo(Point p) {
    ensureContour();
    // Each verb owns a fixed number of points: one for Move and Line, two for Quad, three for
    // Cubic, none for Close. Code that walks the path steps through m_points by these counts, so
    // verbs and points must be pushed together.
    m_verbs.push_back(Verb::Line);
    m_points.push_back(p);
    m_current = p;
}

void Path::quadTo(Point control, Point end) {
    ensureContour();
    m_verbs.push_back(Verb::Quad);
    m_points.push_back(control);
    m_points.push_back(end);
    m_current = end;
}

void Path::cubicTo(Point control1, Point control2, Point end) {
    ensureContour();
    m_verbs.push_back(Verb::Cubic);
    m_points.push_back(control1);
    m_points.push_back(control2);
    m_points.push_back(end);
    m_current = end;
}

void Path::close() {
    // Closing twice, or closing before anything was started, adds no verb.
    if (!m_open) return;
    if (m_verbs.back() == Verb::Move) {
        // "M x y Z" is a zero-length closed subpath (a dot when stroked), so keep it drawable.
        m_verbs.push_back(Verb::Line);
        m_points.push_back(m_contourStart);
    }
    m_verbs.push_back(Verb::Close);
    // The next relative command or implicit contour starts from here, not from the last point
    // drawn.
    m_current = m_contourStart;
    m_open = false;
}

namespace {

// The contours of addEllipse and addRoundRect, told to a Path or a PathBounds.
template <class Sink>
void ellipseContour(Sink& s, Point c, float rx, float ry) {
    if (!(rx > 0 && ry > 0)) return;
    // Four quarter cubics; the handle length makes the midpoint of each quarter exact.
    const float k = 0.5522847498f;
    float kx = rx * k, ky = ry * k;
    s.moveTo({c.x + rx, c.y});
    s.cubicTo({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
    s.cubicTo({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
    s.cubicTo({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
    s.cubicTo({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
    s.close();
}

template <class Sink>
void roundRectContour(Sink& s, const Rect& r, float radius) {
    if (!r.valid || !(r.x1 > r.x0 && r.y1 > r.y0)) return;
    float rad = std::clamp(radius, 0.0f, std::min(r.x1 - r.x0, r.y1 - r.y0) / 2);
    if (rad <= 0) {
        s.moveTo({r.x0, r.y0});
        s.lineTo({r.x1, r.y0});
        s.lineTo({r.x1, r.y1});
        s.lineTo({r.x0, r.y1});
        s.close();
        return;
    }
    const float k = 0.5522847498f * rad;
    s.moveTo({r.x0 + rad, r.y0});
    s.lineTo({r.x1 - rad, r.y0});
    s.cubicTo({r.x1 - rad + k, r.y0}, {r.x1, r.y0 + rad - k}, {r.x1, r.y0 + rad});
    s.lineTo({r.x1, r.y1 - rad});
    s.cubicTo({r.x1, r.y1 - rad + k}, {r.x1 - rad + k, r.y1}, {r.x1 - rad, r.y1});
    s.lineTo({r.x0 + rad, r.y1});
    s.cubicTo({r.x0 + rad - k, r.y1}, {r.x0, r.y1 - rad + k}, {r.x0, r.y1 - rad});
    s.lineTo({r.x0, r.y0 + rad});
    s.cubicTo({r.x0, r.y0 + rad - k}, {r.x0 + rad - k, r.y0}, {r.x0 + rad, r.y0});
    s.close();
}

}  // namespace

void Path::addEllipse(Point c, float rx, float ry) { ellipseContour(*this, c, rx, ry); }
void Path::addRoundRect(const Rect& r, float radius) { roundRectContour(*this, r, radius); }
void PathBounds::addEllipse(Point c, float rx, float ry) { ellipseContour(*this, c, rx, ry); }
void PathBounds::addRoundRect(const Rect& r, float radius) { roundRectContour(*this, r, radius); }

// The other path is replayed through this path's own building methods, so the merging of moves and
// the current point stay right. Mapping the control points by an affine matrix maps the curve
// itself exactly. `other` must not be this same path, since the loop walks its verbs while this
// one grows.
void Path::append(const Path& other, const Matrix& m) {
    size_t pi = 0;
    for (Verb v : other.m_verbs) {
        const Point* p = other.m_points.data() + pi;
        switch (v) {
        case Verb::Move: moveTo(m.apply(p[0])); pi += 1; break;
        case Verb::Line: lineTo(m.apply(p[0])); pi += 1; break;
        case Verb::Quad: quadTo(m.apply(p[0]), m.apply(p[1])); pi += 2; break;
        case Verb::Cubic: cubicTo(m.apply(p[0]), m.apply(p[1]), m.apply(p[2])); pi += 3; break;
        case Verb::Close: close(); break;
        }
    }
}

// -- bounds, flattening, length -------------------------------------------------------------

namespace {

Point quadAt(Point p0, Point p1, Point p2, float t) {
    float u = 1 - t;
    return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, float t) {
    float u = 1 - t;
    float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Roots in (0, 1) of the derivative of a cubic along one axis (a quadratic: a t^2 + b t + c).
int cubicExtrema(float p0, float p1, float p2, float p3, float out[2]) {
    // These are the coefficients of the derivative divided by 3, which has the same roots. For the
    // values 0, 10, 10, 0 they are a = 0, b = -20 and c = 10, giving one turning point at t = 0.5.
    float a = -p0 + 3 * p1 - 3 * p2 + p3;
    float b = 2 * (p0 - 2 * p1 + p2);
    float c = p1 - p0;
    int n = 0;
    auto keep = [&](float t) {
        // Roots at or beyond the ends are dropped because bounds() includes the end points itself.
        if (t > 0 && t < 1) out[n++] = t;
    };
    // Without a squared term the derivative is linear, and the quadratic formula would divide by
    // nearly zero. If b vanishes too, the slope is constant and there is no turning point to
    // report.
    if (std::fabs(a) < 1e-12f) {
        if (std::fabs(b) > 1e-12f) keep(-c / b);
        return n;
    }
    float disc = b * b - 4 * a * c;
    // No real root means the curve runs one way along this axis, so its ends bound it. A
    // discriminant of exactly zero stores the same root twice, which fits in `out` and just
    // includes one point again.
    if (disc < 0) return 0;
    float sq = std::sqrt(disc);
    keep((-b + sq) / (2 * a));
    keep((-b - sq) / (2 * a));
    return n;
}

int segmentsFor(float deviation, float tolerance) {
    // `deviation` bounds the chord error of the whole curve taken as one segment (|B''| / 8);
    // n uniform segments divide it by n^2.
    float n = std::ceil(std::sqrt(deviation / tolerance));
    // A straight curve has deviation 0 and needs one segment. The negated test also sends NaN
    // here, before the conversion to int. For a deviation of 4 and a tolerance of 0.25, n is
    // sqrt(16) = 4.
    if (!(n >= 1)) return 1;
    // The cap bounds the number of points and keeps a huge or infinite n out of the int
    // conversion; a curve that reaches it may exceed the tolerance.
    return int(std::min(n, 1000.0f));
}

}  // namespace

void PathBounds::include(Point p) {
    if (!m_rect.valid) {
        m_rect = {p.x, p.y, p.x, p.y, true};
        return;
    }
    m_rect.x0 = std::min(m_rect.x0, p.x);
    m_rect.y0 = std::min(m_rect.y0, p.y);
    m_rect.x1 = std::max(m_rect.x1, p.x);
    m_rect.y1 = std::max(m_rect.y1, p.y);
}

void PathBounds::moveTo(Point p) {
    m_current = m_contourStart = p;
    m_open = m_pending = true;
}

// A segment begins at the current point: the contour's move counts now, and a segment
// without a move begins a contour there.
void PathBounds::startSegment() {
    if (!m_open) moveTo(m_current);
    if (m_pending) include(m_contourStart);
    m_pending = false;
}

void PathBounds::lineTo(Point p) {
    startSegment();
    include(p);
    m_current = p;
}

void PathBounds::quadTo(Point control, Point end) {
    startSegment();
    include(end);
    const Point last = m_current;
    float d[2] = {last.x - 2 * control.x + end.x, last.y - 2 * control.y + end.y};
    float n[2] = {last.x - control.x, last.y - control.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) continue;
        float t = n[axis] / d[axis];
        if (t > 0 && t < 1) include(quadAt(last, control, end, t));
    }
    m_current = end;
}

void PathBounds::cubicTo(Point control1, Point control2, Point end) {
    startSegment();
    include(end);
    const Point last = m_current;
    float ts[2];
    int n = cubicExtrema(last.x, control1.x, control2.x, end.x, ts);
    for (int i = 0; i < n; ++i) include(cubicAt(last, control1, control2, end, ts[i]));
    n = cubicExtrema(last.y, control1.y, control2.y, end.y, ts);
    for (int i = 0; i < n; ++i) include(cubicAt(last, control1, control2, end, ts[i]));
    m_current = end;
}

void PathBounds::close() {
    if (!m_open) return;
    // A contour that is only a move keeps its point (Path::close keeps it drawable).
    if (m_pending) include(m_contourStart);
    m_pending = m_open = false;
    m_current = m_contourStart;
}

Rect PathBounds::rect() const {
    if (!m_pending) return m_rect;
    PathBounds withMove = *this;
    withMove.include(m_contourStart);
    return withMove.m_rect;
}

Rect Path::bounds() const {
    PathBounds b;
    size_t pi = 0;
    for (Verb v : m_verbs) {
        const Point* p = m_points.data() + pi;
        switch (v) {
        case Verb::Move: b.moveTo(p[0]); pi += 1; break;
        case Verb::Line: b.lineTo(p[0]); pi += 1; break;
        case Verb::Quad: b.quadTo(p[0], p[1]); pi += 2; break;
        case Verb::Cubic: b.cubicTo(p[0], p[1], p[2]); pi += 3; break;
        case Verb::Close: b.close(); break;
        }
    }
    return b.rect();
}

std::vector<Polyline> Path::flatten(float tolerance) const {
    assert(tolerance > 0 && "flatten needs a positive tolerance");
    std::vector<Polyline> out;
    Polyline line;
    // Tells a contour with a segment from one that holds just its Move point; finish() drops the
    // latter.
    bool drawn = false;
    auto finish = [&](bool closed) {
        if (drawn) {
            line.closed = closed;
            out.push_back(std::move(line));
        }
        // After the push the polyline has been moved from, so it is reset before the next contour
        // adds points.
        line = {};
        drawn = false;
    };
    size_t pi = 0;
    for (Verb v : m_verbs) {
        const Point* p = m_points.data() + pi;
        // A copy is needed, not a reference, because pushing points below may reallocate the
        // vector. The default value stands in when the polyline has no points yet.
        Point last = line.points.empty() ? Point{} : line.points.back();
        switch (v) {
        case Verb::Move:
            // A new Move ends the contour before it as an open one.
            finish(false);
            line.points.push_back(p[0]);
            pi += 1;
            break;
        case Verb::Line:
            line.points.push_back(p[0]);
            drawn = true;
            pi += 1;
            break;
        case Verb::Quad: {
            // A quadratic's second derivative is twice this difference, so |B''| / 8 is dd / 4.
            // From (0,0) through control (10,10) to (20,0), dd is 20 and the deviation 5; a
            // tolerance of 0.2 gives sqrt(25) = 5 segments.
            float dd = vec::length({last.x - 2 * p[0].x + p[1].x, last.y - 2 * p[0].y + p[1].y});
            int n = segmentsFor(dd / 4, tolerance);
            for (int i = 1; i < n; ++i) line.points.push_back(quadAt(last, p[0], p[1], float(i) / float(n)));
            // The end point is added as stored instead of being computed at t = 1, so rounding
            // cannot shift it away from the start of the next segment.
            line.points.push_back(p[1]);
            drawn = true;
            pi += 2;
            break;
        }
        case Verb::Cubic: {
            float dd1 = vec::length({last.x - 2 * p[0].x + p[1].x, last.y - 2 * p[0].y + p[1].y});
            float dd2 = vec::length({p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y});
            // A cubic's second derivative is at most six times the larger of the two differences,
            // and 6 / 8 gives the factor 0.75.
            int n = segmentsFor(0.75f * std::max(dd1, dd2), tolerance);
            for (int i = 1; i < n; ++i)
                line.points.push_back(cubicAt(last, p[0], p[1], p[2], float(i) / float(n)));
            line.points.push_back(p[2]);
            drawn = true;
            pi += 3;
            break;
        }
        // The start point is not repeated at the end; the closed flag tells users of the polyline
        // to join last to first.
        case Verb::Close: finish(true); break;
        }
    }
    // A path that ends without a Close still has its last contour pending here.
    finish(false);
    return out;
}

float polylineLength(const std::vector<Polyline>& lines) {
    // Summing in double keeps rounding small when a curve was cut into many short pieces.
    double total = 0;
    for (const Polyline& l : lines) {
        for (size_t i = 1; i < l.points.size(); ++i) total += vec::distance(l.points[i - 1], l.points[i]);
        // Adds the side that the closed flag implies. A square of side 10 drawn as three lines and
        // a close has four points: 30 from the loop and 10 here.
        if (l.closed && l.points.size() > 1) total += vec::distance(l.points.back(), l.points.front());
    }
    return float(total);
}

// The chords cut inside the curves, so the result approaches the true length from below as the
// tolerance shrinks.
float Path::length(float tolerance) const { return polylineLength(flatten(tolerance)); }

// -- SVG path data --------------------------------------------------------------------------

namespace {

// Appends the SVG elliptical arc from `from` to `to` as cubics of at most a quarter turn each,
// following the endpoint-to-centre conversion of SVG: radii too small to reach are scaled up,
// a zero radius makes a straight line, equal end points draw nothing.
template <class Sink>
void arcTo(Sink& path, Point from, double rx, double ry, double angleDeg, bool large, bool sweep, Point to) {
    if (from.x == to.x && from.y == to.y) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double pi = std::numbers::pi;
    double phi = angleDeg * pi / 180;
    double cp = std::cos(phi), sp = std::sin(phi);
    double hx = (double(from.x) - to.x) / 2, hy = (double(from.y) - to.y) / 2;
    double x1 = cp * hx + sp * hy, y1 = -sp * hx + cp * hy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double coef = std::sqrt(std::max(0.0, num / den)) * (large != sweep ? 1 : -1);
    double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
    double cx = cp * cxp - sp * cyp + (double(from.x) + to.x) / 2;
    double cy = sp * cxp + cp * cyp + (double(from.y) + to.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
    double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
    double theta = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    if (!sweep && delta > 0) delta -= 2 * pi;
    if (sweep && delta < 0) delta += 2 * pi;

    int n = std::max(1, int(std::ceil(std::fabs(delta) / (pi / 2) - 1e-9)));
    double step = delta / n;
    double k = 4.0 / 3.0 * std::tan(step / 4);
    auto map = [&](double x, double y) {
        return Point{float(cx + cp * rx * x - sp * ry * y), float(cy + sp * rx * x + cp * ry * y)};
    };
    for (int i = 0; i < n; ++i) {
        double a0 = theta + step * i, a1 = a0 + step;
        double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        Point end = i == n - 1 ? to : map(c1, s1);
        path.cubicTo(map(c0 - k * s0, s0 + k * c0), map(c1 + k * s1, s1 - k * c1), end);
    }
}

// Tells `Sink` (a Path, or PathBounds) the path the data describes.
template <class Sink>
class PathDataParser {
public:
    explicit PathDataParser(std::string_view data) : m_data(data) {}

    std::optional<Sink> run(std::string* error) {
        char cmd = 0;
        for (;;) {
            skipSeparators();
            if (m_pos >= m_data.size()) break;
            char c = m_data[m_pos];
            if (isCommand(c)) {
                if (cmd == 0 && c != 'M' && c != 'm') return fail(error, "path data must start with a move");
                cmd = c;
                ++m_pos;
            } else if (cmd == 0 || !startsNumber(c)) {
                return fail(error, std::string("unexpected '") + c + "'");
            } else if (cmd == 'Z' || cmd == 'z') {
                return fail(error, "a close takes no numbers");
            } else if (cmd == 'M') {
                cmd = 'L';
            } else if (cmd == 'm') {
                cmd = 'l';
            }
            if (!command(cmd)) return fail(error, m_problem);
        }
        return std::move(m_path);
    }

private:
    static bool isCommand(char c) {
        switch (c) {
        case 'M': case 'm': case 'L': case 'l': case 'H': case 'h': case 'V': case 'v': case 'C': case 'c':
        case 'S': case 's': case 'Q': case 'q': case 'T': case 't': case 'A': case 'a': case 'Z': case 'z':
            return true;
        default: return false;
        }
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    // A sign or a dot can begin a number without a separator, so "10-5" reads as 10 and -5, and
    // "1.5.5" as 1.5 and .5.
    static bool startsNumber(char c) { return isDigit(c) || c == '.' || c == '-' || c == '+'; }

    void skipSeparators() {
        while (m_pos < m_data.size() && (isSpace(m_data[m_pos]) || m_data[m_pos] == ',')) ++m_pos;
    }

    // A position recorded by problem() wins over the reading position, which may already have
    // moved past the start of the bad number.
    std::nullopt_t fail(std::string* error, const std::string& what) {
        if (error) *error = what + " at offset " + std::to_string(m_problemPos == npos ? m_pos : m_problemPos);
        return std::nullopt;
    }
    // Returns false so that a reader can record the problem and fail in one statement.
    bool problem(const char* what, size_t at) {
        m_problem = what;
        m_problemPos = at;
        return false;
    }

    // std::pow(10.0, e), from a table of its own values for the exponents the art writes (the
    // art's paths hold some hundred thousand numbers).
    static double powerOfTen(int e) {
        static const auto table = [] {
            std::array<double, 2 * kTabledExponents + 1> t{};
            for (int k = -kTabledExponents; k <= kTabledExponents; ++k) t[size_t(k + kTabledExponents)] = std::pow(10.0, k);
            return t;
        }();
        return e >= -kTabledExponents && e <= kTabledExponents ? table[size_t(e + kTabledExponents)] : std::pow(10.0, e);
    }
    static constexpr int kTabledExponents = 22;

    // Reads one number by hand: floating-point from_chars is not available on every target and
    // strtod depends on the locale.
    bool number(float& out) {
        skipSeparators();
        size_t start = m_pos;
        const size_t n = m_data.size();
        bool negative = false;
        if (m_pos < n && (m_data[m_pos] == '+' || m_data[m_pos] == '-')) negative = m_data[m_pos++] == '-';
        double mantissa = 0;
        int exponent = 0, digits = 0, significant = 0;
        auto digit = [&](char c, bool fraction) {
            ++digits;
            if (significant < 18) {
                mantissa = mantissa * 10 + (c - '0');
                if (mantissa > 0) ++significant;
                if (fraction) --exponent;
            } else if (!fraction) {
                ++exponent;
            }
        };
        while (m_pos < n && isDigit(m_data[m_pos])) digit(m_data[m_pos++], false);
        if (m_pos < n && m_data[m_pos] == '.') {
            ++m_pos;
            while (m_pos < n && isDigit(m_data[m_pos])) digit(m_data[m_pos++], true);
        }
        if (digits == 0) return problem("expected a number", start);
        if (m_pos < n && (m_data[m_pos] == 'e' || m_data[m_pos] == 'E')) {
            size_t e = m_pos + 1;
            bool eNegative = false;
            if (e < n && (m_data[e] == '+' || m_data[e] == '-')) eNegative = m_data[e++] == '-';
            if (e >= n || !isDigit(m_data[e])) return problem("bad exponent", m_pos);
            int value = 0;
            while (e < n && isDigit(m_data[e])) {
                value = std::min(value * 10 + (m_data[e] - '0'), 100000);
                ++e;
            }
            exponent += eNegative ? -value : value;
            m_pos = e;
        }
        double v = mantissa == 0 ? 0 : mantissa * powerOfTen(exponent);
        if (!(std::fabs(v) < 1e30)) return problem("number out of range", start);
        out = float(negative ? -v : v);
        return true;
    }

    // Takes exactly one character, since SVG lets flags run into what follows: "0110" is flag 0,
    // flag 1 and then the number 10.
    bool flag(bool& out) {
        skipSeparators();
        if (m_pos < m_data.size() && (m_data[m_pos] == '0' || m_data[m_pos] == '1')) {
            out = m_data[m_pos++] == '1';
            return true;
        }
        return problem("expected an arc flag (0 or 1)", m_pos);
    }

    bool numbers(float* out, int count) {
        for (int i = 0; i < count; ++i)
            if (!number(out[i])) return false;
        return true;
    }

    // Parses the parameters of one command (one repeat) and adds it to the path.
    bool command(char cmd) {
        // Taken before the path changes, because every relative coordinate in one group is
        // measured from the same starting point.
        Point cur = m_path.currentPoint();
        // Lowercase letters come after uppercase ones in ASCII, so one comparison tells relative
        // from absolute.
        bool relative = cmd >= 'a';
        auto at = [&](float x, float y) { return relative ? Point{cur.x + x, cur.y + y} : Point{x, y}; };
        float v[6];
        char upper = relative ? char(cmd - 'a' + 'A') : cmd;
        Point nextCubic = cur, nextQuad = cur;  // reflected controls for a following S or T
        switch (upper) {
        case 'M':
            if (!numbers(v, 2)) return false;
            m_path.moveTo(at(v[0], v[1]));
            break;
        case 'L':
            if (!numbers(v, 2)) return false;
            m_path.lineTo(at(v[0], v[1]));
            break;
        case 'H':
            if (!numbers(v, 1)) return false;
            m_path.lineTo({relative ? cur.x + v[0] : v[0], cur.y});
            break;
        case 'V':
            if (!numbers(v, 1)) return false;
            m_path.lineTo({cur.x, relative ? cur.y + v[0] : v[0]});
            break;
        case 'C': {
            if (!numbers(v, 6)) return false;
            Point c2 = at(v[2], v[3]);
            m_path.cubicTo(at(v[0], v[1]), c2, at(v[4], v[5]));
            nextCubic = c2;
            break;
        }
        case 'S': {
            if (!numbers(v, 4)) return false;
            // The last control is mirrored through the current point to keep the join smooth: with
            // the current point at (10,0) and the control at (8,4), the new one is (12,-4).
            // Without a cubic just before, the current point itself serves.
            Point c1 = m_hasCubic ? Point{2 * cur.x - m_lastCubic.x, 2 * cur.y - m_lastCubic.y} : cur;
            Point c2 = at(v[0], v[1]);
            m_path.cubicTo(c1, c2, at(v[2], v[3]));
            nextCubic = c2;
            break;
        }
        case 'Q': {
            if (!numbers(v, 4)) return false;
            Point c = at(v[0], v[1]);
            m_path.quadTo(c, at(v[2], v[3]));
            nextQuad = c;
            break;
        }
        case 'T': {
            if (!numbers(v, 2)) return false;
            Point c = m_hasQuad ? Point{2 * cur.x - m_lastQuad.x, 2 * cur.y - m_lastQuad.y} : cur;
            m_path.quadTo(c, at(v[0], v[1]));
            // The mirrored control is stored too, so a chain of T commands keeps reflecting from
            // one to the next.
            nextQuad = c;
            break;
        }
        case 'A': {
            bool large = false, sweep = false;
            // The order of the reads is the order in the text: radii and rotation, two flags, then
            // the end point. The end point goes to v[3] and v[4], behind the first three numbers.
            if (!numbers(v, 3) || !flag(large) || !flag(sweep) || !numbers(v + 3, 2)) return false;
            arcTo(m_path, cur, v[0], v[1], v[2], large, sweep, at(v[3], v[4]));
            break;
        }
        case 'Z': m_path.close(); break;
        default: assert(false && "not a path command"); return false;
        }
        // Any command of another kind clears the flag, so an S after a Q, or a T after a C, does
        // not mirror a control of the wrong curve type.
        m_hasCubic = upper == 'C' || upper == 'S';
        m_hasQuad = upper == 'Q' || upper == 'T';
        m_lastCubic = nextCubic;
        m_lastQuad = nextQuad;
        return true;
    }

    static constexpr size_t npos = std::string_view::npos;
    std::string_view m_data;
    size_t m_pos = 0;
    Sink m_path;
    std::string m_problem;
    // npos means that no reader recorded a position, and fail() then reports m_pos.
    size_t m_problemPos = npos;
    bool m_hasCubic = false, m_hasQuad = false;
    Point m_lastCubic, m_lastQuad;
};

}  // namespace

std::optional<Path> parsePathData(std::string_view data, std::string* error) {
    return PathDataParser<Path>(data).run(error);
}

std::optional<Rect> parsePathBounds(std::string_view data, std::string* error) {
    std::optional<PathBounds> bounds = PathDataParser<PathBounds>(data).run(error);
    if (!bounds) return std::nullopt;
    return bounds->rect();
}

bool pathIsValid(std::string_view data, std::string* error) { return parsePathBounds(data, error).has_value(); }

}  // namespace ll
