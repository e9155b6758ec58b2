// coverage.h - measuring what a rasterized image covers, for the renderer's tests.
#pragma once

#include "engine/core/image.h"

namespace ll::test {

// The sum of the alpha of every pixel, in pixels.
inline double totalCoverage(const Image& img) {
    double sum = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i] / 255.0;
    return sum;
}

inline int alphaAt(const Image& img, int x, int y) { return img.pixel(x, y)[3]; }

}  // namespace ll::test
