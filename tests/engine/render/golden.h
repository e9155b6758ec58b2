// golden.h - comparing rendered images with the stored golden PNGs of tests/data/render.
//
// A render matches its golden image when no channel of any pixel differs by more than
// kMaxChannelDifference and the mean difference stays under kMaxMeanDifference, so that
// rounding changes pass and real ones do not. Run the tests with LL_REBASELINE=1 in the
// environment to write the current renders as the new golden images (then look at them).
#pragma once

#include "engine/core/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ll::test {

inline constexpr int kMaxChannelDifference = 8;
inline constexpr double kMaxMeanDifference = 0.5;

inline std::string goldenPath(const std::string& name) {
    return std::string(LL_TEST_DATA_DIR) + "/render/" + name + ".png";
}

inline ::testing::AssertionResult matchesGolden(const Image& render, const std::string& name) {
    const std::string path = goldenPath(name);
    const char* rebaseline = std::getenv("LL_REBASELINE");
    if (rebaseline && std::string(rebaseline) == "1") {
        if (!writePng(render, path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::optional<Image> golden = readImage(path);
    if (!golden) return ::testing::AssertionFailure() << "no golden image " << path << " (run with LL_REBASELINE=1)";
    if (golden->width != render.width || golden->height != render.height)
        return ::testing::AssertionFailure() << name << ": size " << render.width << "x" << render.height
                                             << ", golden " << golden->width << "x" << golden->height;
    int worst = 0, worstX = 0, worstY = 0;
    double total = 0;
    for (int y = 0; y < render.height; ++y)
        for (int x = 0; x < render.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int d = std::abs(int(render.pixel(x, y)[c]) - int(golden->pixel(x, y)[c]));
                total += d;
                if (d > worst) {
                    worst = d;
                    worstX = x;
                    worstY = y;
                }
            }
    double mean = total / (double(render.width) * render.height * 4);
    if (worst > kMaxChannelDifference || mean > kMaxMeanDifference)
        return ::testing::AssertionFailure() << name << ": differs from " << path << " by up to " << worst << " at ("
                                             << worstX << ", " << worstY << "), " << mean << " on average";
    return ::testing::AssertionSuccess();
}

}  // namespace ll::test
