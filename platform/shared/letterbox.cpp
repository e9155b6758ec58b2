// letterbox.cpp - the uniform fit of the design area and its inverse.
#include "platform/shared/letterbox.h"

#include "engine/stage/stage.h"

#include <algorithm>
#include <cmath>

namespace ll {

Letterbox Letterbox::fit(int pixelWidth, int pixelHeight) {
    // At least one pixel each way keeps the scale above zero, so the mapping can be inverted.
    const float w = float(std::max(1, pixelWidth));
    const float h = float(std::max(1, pixelHeight));
    Letterbox box;
    // The smaller ratio lets the whole design area fit: of 2.0 and 1.5, 1.5 wins and the width has
    // space left over.
    box.scale = std::min(w / Stage::kWidth, h / Stage::kHeight);
    // Half the leftover goes before the picture, in whole pixels: 101 spare gives 50.5, rounded to
    // 51, leaving 50 after it.
    box.offset = {std::round((w - Stage::kWidth * box.scale) / 2), std::round((h - Stage::kHeight * box.scale) / 2)};
    return box;
}

Rect Letterbox::area() const {
    Point a = toPixels({0, 0});
    Point b = toPixels({Stage::kWidth, Stage::kHeight});
    return {a.x, a.y, b.x, b.y, true};
}

ViewGeometry ViewGeometry::make(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    ViewGeometry g;
    // windowToApp() divides by the window size, so zero must not get through.
    g.windowWidth = std::max(1, windowWidth);
    g.windowHeight = std::max(1, windowHeight);
    g.pixelWidth = std::max(1, pixelWidth);
    g.pixelHeight = std::max(1, pixelHeight);
    g.box = Letterbox::fit(g.pixelWidth, g.pixelHeight);
    return g;
}

Point ViewGeometry::windowToApp(Point window) const {
    // Window units become pixels first: x = 100 in an 800-wide window with 1600 pixels is pixel
    // 200.
    return box.toApp({window.x * float(pixelWidth) / float(windowWidth), window.y * float(pixelHeight) / float(windowHeight)});
}

Point ViewGeometry::normalizedToApp(float nx, float ny) const {
    // Fractions span the whole pixel surface, bars included.
    return box.toApp({nx * float(pixelWidth), ny * float(pixelHeight)});
}

}  // namespace ll
