// Tests of the picture the window shows first: the BMP mapped in place (rows top first either
// way it is stored, other forms left to SDL), its smooth scaling against SDL's own, and the
// picture presented into a window's surface with its bars.
#include "platform/desktop/first_frame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ll {
namespace {

namespace fs = std::filesystem;

// A picture as rows of 0x00RRGGBB, top first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> p;
    uint32_t at(int x, int y) const { return p[size_t(y) * size_t(width) + size_t(x)]; }
};

Pixels noise(int width, int height) {
    Pixels out{width, height, {}};
    uint32_t state = 12345;
    for (int i = 0; i < width * height; ++i) {
        state = state * 1664525u + 1013904223u;
        out.p.push_back(state >> 8);
    }
    return out;
}

struct BmpForm {
    bool topDown = false;
    uint32_t compression = 0;  // 3: with masks
    uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
    uint16_t bits = 32;
    int32_t width = 0;     // 0: the picture's
    size_t cutPixels = 0;  // bytes left off the end
    char magic[2] = {'B', 'M'};
};

std::string writeBmp(const Pixels& picture, const BmpForm& form, const std::string& name) {
    const bool masks = form.compression == 3;
    const uint32_t header = 14 + 40 + (masks ? 12 : 0);
    const uint32_t bytes = uint32_t(picture.width * picture.height * 4);
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    out.push_back(uint8_t(form.magic[0]));
    out.push_back(uint8_t(form.magic[1]));
    put(header + bytes, 4);
    put(0, 4);
    put(header, 4);
    put(40, 4);
    put(uint32_t(form.width ? form.width : picture.width), 4);
    put(uint32_t(form.topDown ? -picture.height : picture.height), 4);
    put(1, 2);
    put(form.bits, 2);
    put(form.compression, 4);
    put(bytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    if (masks)
        for (uint32_t m : form.masks) put(m, 4);
    for (int r = 0; r < picture.height; ++r) {
        const int y = form.topDown ? r : picture.height - 1 - r;
        for (int x = 0; x < picture.width; ++x) put(picture.at(x, y), 4);
    }
    out.resize(out.size() - form.cutPixels);
    const fs::path path = fs::temp_directory_path() / ("ll-first-frame-" + std::to_string(::getpid()) + "-" + name + ".bmp");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return path.string();
}

// Maps the picture written in `form`; the file goes at once (the mapping outlives it).
std::optional<MappedPicture> mapWritten(const Pixels& picture, const BmpForm& form, const std::string& name) {
    const std::string path = writeBmp(picture, form, name);
    std::optional<MappedPicture> mapped = MappedPicture::open(path);
    fs::remove(path);
    return mapped;
}

// The picture scaled by ours into a buffer.
Pixels scaled(const MappedPicture& picture, int width, int height) {
    Pixels out{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    scalePicture(picture, out.p.data(), width * 4, width, height);
    return out;
}

int largestChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

TEST(FirstFramePicture, IsReadInPlaceTopRowFirstWhicheverWayItIsStored) {
    const Pixels picture = noise(13, 7);
    BmpForm topDown, withMasks;
    topDown.topDown = true;
    withMasks.compression = 3;
    for (const auto& [name, form] : {std::pair{"bottom-up", BmpForm{}}, {"top-down", topDown}, {"masks", withMasks}}) {
        std::optional<MappedPicture> mapped = mapWritten(picture, form, name);
        ASSERT_TRUE(mapped) << name;
        ASSERT_EQ(mapped->width(), 13);
        ASSERT_EQ(mapped->height(), 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(MappedPicture::pixel(mapped->row(y), x) & 0xFFFFFF, picture.at(x, y) & 0xFFFFFF) << name;
        // At its own size the scaling is a copy, made opaque.
        const Pixels same = scaled(*mapped, 13, 7);
        for (int i = 0; i < 13 * 7; ++i) ASSERT_EQ(same.p[size_t(i)], picture.p[size_t(i)] | 0xFF000000u) << name;
    }
}

TEST(FirstFramePicture, AnyOtherFormIsLeftToSdl) {
    const Pixels picture = noise(8, 4);
    BmpForm notBmp, bits24, runLength, otherMasks, cut, huge;
    notBmp.magic[1] = 'X';
    bits24.bits = 24;
    runLength.compression = 1;
    otherMasks.compression = 3;
    otherMasks.masks[0] = 0xFF;
    otherMasks.masks[2] = 0xFF0000;
    cut.cutPixels = 4;
    huge.width = 0x7FFFFFFF;
    for (const auto& [name, form] : {std::pair{"not-bmp", notBmp}, {"24-bit", bits24}, {"rle", runLength},
                                     {"rgb-masks", otherMasks}, {"cut", cut}, {"huge", huge}})
        EXPECT_FALSE(mapWritten(picture, form, name)) << name;
    EXPECT_FALSE(MappedPicture::open("/nonexistent/first_frame.bmp"));
}

TEST(FirstFramePicture, ScalesAsSdlsSmoothStretchDoes) {
    const Pixels picture = noise(61, 37);
    std::optional<MappedPicture> mapped = mapWritten(picture, {}, "stretch");
    ASSERT_TRUE(mapped);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.p.data()), 61, 37, 32, 61 * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(from, nullptr) << SDL_GetError();
    for (const auto& [w, h] : {std::pair{47, 29}, {56, 34}, {122, 74}, {90, 37}, {61, 20}}) {
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(to, nullptr);
        ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();
        const Pixels ours = scaled(*mapped, w, h);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t sdl = static_cast<const uint32_t*>(to->pixels)[size_t(y) * size_t(to->pitch / 4) + size_t(x)];
                worst = std::max(worst, largestChannelDifference(ours.at(x, y), sdl));
                ASSERT_EQ(ours.at(x, y) >> 24, 0xFFu) << "opaque";
            }
        // Both take 8-bit weights and round down, in their own order: on noise a few steps
        // apart; a sample taken one place off would be far more.
        EXPECT_LE(worst, 3) << w << " x " << h;
        SDL_FreeSurface(to);
    }
    SDL_FreeSurface(from);
}

TEST(FirstFramePicture, FillsTheDesignAreaOfTheWindowAndTheBarsInTheCornersColour) {
    // A picture at the design size's shape: a colour for each half, the top left one the bars'.
    Pixels picture{160, 100, {}};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) picture.p.push_back(x < 80 ? 0x3366CC : 0xCC9933);
    const std::string path = writeBmp(picture, {}, "window");

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Wider than the design: bars left and right.
    SDL_Window* window = SDL_CreateWindow("first frame", 0, 0, 400, 150, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Letterbox box = Letterbox::fit(400, 150);
    ASSERT_TRUE(presentFirstFrame(window, nullptr, path, box));
    SDL_Surface* s = SDL_GetWindowSurface(window);
    ASSERT_NE(s, nullptr);
    auto at = [s](int x, int y) {
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)], s->format, &r, &g,
                   &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    };
    const Rect area = box.area();  // 240 x 150 in the middle
    EXPECT_EQ(at(2, 75), 0x3366CCu) << "the left bar";
    EXPECT_EQ(at(397, 5), 0x3366CCu) << "the right bar, in the top left pixel's colour";
    EXPECT_EQ(at(int(area.x0) + 10, 75), 0x3366CCu);
    EXPECT_EQ(at(int(area.x1) - 10, 140), 0xCC9933u);
    EXPECT_FALSE(presentFirstFrame(window, nullptr, "/nonexistent/first_frame.bmp", box)) << "no picture, quietly";
    SDL_DestroyWindow(window);
    fs::remove(path);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace ll
