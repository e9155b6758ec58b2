// letterbox.h - where the 1280 x 800 design area sits in the window, and the mapping of window
// and touch positions back to app units.
//
// Three spaces meet here. Window coordinates are what SDL reports mouse positions in (points:
// on a high-DPI display one point is several pixels). Device pixels are what the renderer draws
// into (the drawable size). App units are the design size the game works in. The design area
// is scaled uniformly to fit the pixels and centred; the bars on the two other sides are filled
// with the background colour.
// Depends on: engine/core/geometry.h.
#pragma once

#include "engine/core/geometry.h"

namespace ll {

// The uniform fit of the design area into a surface of device pixels.
struct Letterbox {
    float scale = 1;  // device pixels per app unit (> 0)
    Point offset;     // device pixel position of app (0, 0), in whole pixels

    // Fits the design size into `pixelWidth` x `pixelHeight` (each clamped to at least 1). The
    // offset is rounded to whole pixels so that the edges of the area and of sprites placed on
    // whole app units stay sharp.
    static Letterbox fit(int pixelWidth, int pixelHeight);
    // The world-to-pixels matrix the compositor draws with.
    Matrix matrix() const { return {scale, 0, 0, scale, offset.x, offset.y}; }
    Point toPixels(Point app) const { return {app.x * scale + offset.x, app.y * scale + offset.y}; }
    Point toApp(Point pixel) const { return {(pixel.x - offset.x) / scale, (pixel.y - offset.y) / scale}; }
    // The design area in device pixels.
    Rect area() const;
};

// Everything needed to map an input position: the window's size in points, its drawable size
// in pixels (larger on high-DPI displays) and the letterbox fitted to the pixels.
struct ViewGeometry {
    int windowWidth = 1;  // points
    int windowHeight = 1;
    int pixelWidth = 1;  // device pixels
    int pixelHeight = 1;
    Letterbox box;

    // Sizes below 1 are taken as 1 (a minimised window reports 0).
    static ViewGeometry make(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // A mouse position in window points to app units. Positions over the bars map outside
    // 0..1280 x 0..800; they are passed on as they are (they hit nothing).
    Point windowToApp(Point window) const;
    // A touch position, given as SDL gives it (0..1 across the window each way), to app units.
    Point normalizedToApp(float nx, float ny) const;
    // Window points (CSS px on the web) per app unit: the stage's view scale, by which its
    // touch reach is measured (0.49 on a phone's 844 x 390).
    float pointsPerUnit() const { return box.scale * float(windowWidth) / float(pixelWidth); }
};

}  // namespace ll
