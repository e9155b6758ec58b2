// path.h - vector paths: building them, parsing SVG path data into them, flattening them into
// polylines, measuring their length and bounds.
//
// A Path is a list of contours made of lines, quadratic and cubic Béziers; arcs of SVG path data
// become cubics when parsed. Coordinates are in whatever units the caller uses (the graphic's
// own units for the art, pixels inside the rasterizer).
// Depends on: core/geometry.h.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

// One flattened contour: the points in order; `closed` joins the last point back to the first.
// A contour may hold a single point (a zero-length subpath, which a round-capped stroke shows
// as a dot).
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// A sequence of contours. Each contour starts with a move; drawing without a move first starts
// at the end of the last contour (or at its start after a close, as in SVG), at (0, 0) on an
// empty path. Cheap to copy (two vectors), no shared state.
class Path {
public:
    enum class Verb : uint8_t { Move, Line, Quad, Cubic, Close };

    void moveTo(Point p);
    void lineTo(Point p);
    void quadTo(Point control, Point end);
    void cubicTo(Point control1, Point control2, Point end);
    // Closes the current contour; nothing happens when there is none or it is already closed.
    void close();

    // Whole contours of common shapes, each added as its own closed contour, clockwise on the
    // screen (y down). Zero or negative radii or sizes add nothing. A rounded rectangle's
    // radius is limited to half its shorter side; 0 gives square corners.
    void addEllipse(Point centre, float rx, float ry);
    void addRoundRect(const Rect& r, float radius);
    // Appends every contour of `other`, mapped through m.
    void append(const Path& other, const Matrix& m = {});

    bool empty() const { return m_verbs.empty(); }
    const std::vector<Verb>& verbs() const { return m_verbs; }
    // The points of all verbs in order: Move and Line one each, Quad two, Cubic three, Close none.
    const std::vector<Point>& points() const { return m_points; }
    // The end of the last verb (the start of the contour after a close), (0, 0) when empty.
    Point currentPoint() const { return m_current; }

    // The tight rectangle around the curves (control points outside the curve don't count).
    // Invalid for an empty path.
    Rect bounds() const;
    // Flattens every contour into straight segments that stay within `tolerance` of the curves
    // (same units as the path; must be > 0). A contour that is only a move is dropped.
    std::vector<Polyline> flatten(float tolerance) const;
    // The length of all contours (closing segments included), measured on the flattening.
    float length(float tolerance) const;

private:
    void ensureContour();
    std::vector<Verb> m_verbs;
    std::vector<Point> m_points;
    Point m_current;
    Point m_contourStart;
    bool m_open = false;  // a contour is started and not closed
};

// The tight bounds of a path told verb by verb, without keeping the path: what Path::bounds()
// gives for a Path built by the same calls (a move right after a move replaces it there, and
// here too; a contour of a move alone counts its point).
class PathBounds {
public:
    void moveTo(Point p);
    void lineTo(Point p);
    void quadTo(Point control, Point end);
    void cubicTo(Point control1, Point control2, Point end);
    void close();
    void addEllipse(Point centre, float rx, float ry);
    void addRoundRect(const Rect& r, float radius);
    // The end of the last verb, as Path::currentPoint().
    Point currentPoint() const { return m_current; }
    // Invalid when nothing was told.
    Rect rect() const;

private:
    void include(Point p);
    void startSegment();
    Rect m_rect;
    Point m_current;       // the end of the last verb
    Point m_contourStart;
    bool m_open = false;   // a contour is started and not closed
    bool m_pending = false;  // its move is not counted yet (another move may replace it)
};

// Parses SVG path data: the commands M L H V C S Q T A Z in both absolute (upper case) and
// relative (lower case) forms, implicit repeats of a command's parameters (after M they are line
// tos), numbers like "1e-3", "-.5.5" (two numbers) and packed arc flags ("a5 5 0 1150 0"),
// separated by whitespace and commas. Empty or blank data is an empty path.
// On bad data returns nullopt and, when `error` is given, sets it to a one-line description with
// the byte offset ("expected a number at offset 12"). Never reads past the data.
std::optional<Path> parsePathData(std::string_view data, std::string* error = nullptr);
// The bounds of the path the data describes (parsePathData(...)->bounds(), without making the
// path; invalid for an empty path); nullopt and `error` as parsePathData for bad data.
std::optional<Rect> parsePathBounds(std::string_view data, std::string* error = nullptr);

// True when the data parses; sets `error` like parsePathData otherwise.
bool pathIsValid(std::string_view data, std::string* error = nullptr);

// The total length of the polylines, closing segments of closed ones included.
float polylineLength(const std::vector<Polyline>& lines);

}  // namespace ll
