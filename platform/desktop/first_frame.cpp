// first_frame.cpp - the picture of the first frame, scaled into the window and presented.
//
// In software, the picture is not read: its file is mapped and scaled from the mapping straight
// into the window's surface, whose pixels are each written once: only the bars around the
// design area are filled. Through a renderer, or for a BMP in another
// form, SDL reads and scales it.
#include "platform/desktop/first_frame.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ll {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool failed(const std::string& what) {
    logLine("desktop: could not show the first frame (" + what + "): " + SDL_GetError());
    return false;
}

SDL_Rect designArea(const Letterbox& box) {
    const Rect a = box.area();
    const int x = int(std::lround(a.x0)), y = int(std::lround(a.y0));
    return {x, y, int(std::lround(a.x1)) - x, int(std::lround(a.y1)) - y};
}

SDL_Color cornerColour(SDL_Surface* s) {
    SDL_Color c{0, 0, 0, 255};
    if (SDL_LockSurface(s) != 0) return c;
    uint32_t pixel = 0;
    std::memcpy(&pixel, s->pixels, std::min<size_t>(sizeof pixel, s->format->BytesPerPixel));
    SDL_GetRGB(pixel, s->format, &c.r, &c.g, &c.b);
    SDL_UnlockSurface(s);
    return c;
}

uint32_t readLe(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The largest side taken from a mapped picture.
constexpr int kMaxSide = 16384;

}  // namespace

// -- the mapped picture ---------------------------------------------------------------------

MappedPicture::MappedPicture(MappedPicture&& other) noexcept
    : m_map(std::exchange(other.m_map, nullptr)), m_mapBytes(std::exchange(other.m_mapBytes, 0)),
      m_pixels(other.m_pixels), m_width(other.m_width), m_height(other.m_height), m_stride(other.m_stride) {}

MappedPicture::~MappedPicture() {
    if (m_map) munmap(m_map, m_mapBytes);
}

std::optional<MappedPicture> MappedPicture::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    void* map = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size >= 54)
        map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return std::nullopt;
    MappedPicture picture;
    picture.m_map = map;
    picture.m_mapBytes = size_t(st.st_size);

    // A BITMAPINFOHEADER (or a later one) of 32 bits a pixel, uncompressed or with the masks of
    // blue, green, red in the bytes of each pixel in that order.
    const auto* b = static_cast<const uint8_t*>(map);
    const size_t bytes = picture.m_mapBytes;
    if (b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint32_t offset = readLe(b + 10, 4), header = readLe(b + 14, 4);
    if (header < 40 || 14 + size_t(header) > bytes) return std::nullopt;
    const auto width = int32_t(readLe(b + 18, 4)), height = int32_t(readLe(b + 22, 4));
    const uint32_t planes = readLe(b + 26, 2), bits = readLe(b + 28, 2), compression = readLe(b + 30, 4);
    if (planes != 1 || bits != 32) return std::nullopt;
    if (compression == 3) {
        // The masks follow the first 40 bytes of the header (within it, for the later ones).
        if (14 + 40 + 12 > bytes) return std::nullopt;
        const uint8_t* masks = b + 14 + 40;
        if (readLe(masks, 4) != 0xFF0000 || readLe(masks + 4, 4) != 0xFF00 || readLe(masks + 8, 4) != 0xFF)
            return std::nullopt;
    } else if (compression != 0) {
        return std::nullopt;
    }
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) return std::nullopt;
    const int rows = height < 0 ? -height : height;
    const size_t stride = size_t(width) * 4;
    if (size_t(offset) + stride * size_t(rows) > bytes) return std::nullopt;

    picture.m_width = width;
    picture.m_height = rows;
    // Rows are stored bottom first unless the height is negative.
    if (height > 0) {
        picture.m_pixels = b + offset + stride * size_t(rows - 1);
        picture.m_stride = -ptrdiff_t(stride);
    } else {
        picture.m_pixels = b + offset;
        picture.m_stride = ptrdiff_t(stride);
    }
    return picture;
}

const uint8_t* MappedPicture::row(int y) const { return m_pixels + ptrdiff_t(y) * m_stride; }

uint32_t MappedPicture::pixel(const uint8_t* row, int x) {
    // The rows need not be 4-byte aligned (the usual BMP header is 54 bytes).
    uint32_t p;
    std::memcpy(&p, row + ptrdiff_t(x) * 4, 4);
    return p;
}

// -- scaling ----------------------------------------------------------------------------------

namespace {

// a + (b - a) * w / 256 in each of the four bytes, w in 0..256.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w)) & 0xFF00FF00u;
    return rb | ag;
}

// Where each of `to` samples falls among `from` ones, centres aligned: the sample before it,
// and its weight towards the one after (0..256), in 8 bits.
struct Tap {
    int at;
    uint32_t weight;
};
std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(size_t(std::max(to, 0)));
    for (int i = 0; i < to; ++i) {
        // ((i + 0.5) * from / to - 0.5) in 24.8 fixed point.
        int64_t p = ((2 * int64_t(i) + 1) * from * 256) / (2 * int64_t(to)) - 128;
        p = std::clamp<int64_t>(p, 0, int64_t(from - 1) * 256);
        out[size_t(i)] = {int(p >> 8), uint32_t(p & 255)};
    }
    return out;
}

}  // namespace

void scalePicture(const MappedPicture& picture, uint32_t* target, ptrdiff_t targetStride, int width, int height) {
    if (width <= 0 || height <= 0) return;
    constexpr uint32_t kOpaque = 0xFF000000u;
    auto targetRow = [&](int y) { return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + y * targetStride); };
    const int w = picture.width(), h = picture.height();
    auto pixel = [](const uint8_t* row, int x) { return MappedPicture::pixel(row, x); };
    if (width == w && height == h) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* from = picture.row(y);
            uint32_t* to = targetRow(y);
            for (int x = 0; x < w; ++x) to[x] = pixel(from, x) | kOpaque;
        }
        return;
    }
    // Each row blends two rows of the picture into `line` (a loop the compiler turns into
    // vector code), then samples `line` across.
    const std::vector<Tap> across = taps(w, width), down = taps(h, height);
    std::vector<uint32_t> line(size_t(w) + 1);
#ifdef __SSE2__
    // Each output pixel's weights, for its left neighbour's four bytes and its right one's.
    std::vector<uint16_t> weights(size_t(width) * 8);
    for (size_t i = 0; i < size_t(width); ++i)
        for (size_t k = 0; k < 8; ++k) weights[i * 8 + k] = uint16_t(k < 4 ? 256 - across[i].weight : across[i].weight);
#endif
    for (int y = 0; y < height; ++y) {
        const Tap t = down[size_t(y)];
        const uint8_t* r0 = picture.row(t.at);
        const uint8_t* r1 = picture.row(std::min(t.at + 1, h - 1));
        if (t.weight == 0) std::memcpy(line.data(), r0, size_t(w) * 4);
        else
            for (int x = 0; x < w; ++x) line[size_t(x)] = mix(pixel(r0, x), pixel(r1, x), t.weight);
        line[size_t(w)] = line[size_t(w) - 1];
        uint32_t* to = targetRow(y);
        int x = 0;
#ifdef __SSE2__
        // Two pixels at a time, each from its pair of neighbours in 16-bit lanes.
        const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(kOpaque));
        for (; x + 2 <= width; x += 2) {
            const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&line[size_t(across[size_t(x)].at)]));
            const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&line[size_t(across[size_t(x) + 1].at)]));
            // Lanes: the first output's left pixel, its right pixel; the second's left, right.
            const __m128i lo = _mm_unpacklo_epi8(p0, zero), hi = _mm_unpacklo_epi8(p1, zero);
            const __m128i wlo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[size_t(x) * 8]));
            const __m128i whi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[size_t(x) * 8 + 8]));
            const __m128i a = _mm_mullo_epi16(lo, wlo), b = _mm_mullo_epi16(hi, whi);
            // Left + right of each: the low half of each register plus its high half.
            const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
            const __m128i out = _mm_packus_epi16(_mm_srli_epi16(sums, 8), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(out, opaque));
        }
#endif
        for (; x < width; ++x) {
            const Tap a = across[size_t(x)];
            to[x] = mix(line[size_t(a.at)], line[size_t(a.at) + 1], a.weight) | kOpaque;
        }
    }
}

// -- presenting ------------------------------------------------------------------------------

namespace {

// Through SDL: the picture read whole, converted to the target's format when it differs, and
// scaled.
bool presentRead(SDL_Window* window, SDL_Renderer* renderer, const std::string& path, const SDL_Rect& area) {
    SurfacePtr picture(SDL_LoadBMP(path.c_str()));
    if (!picture) return failed(path);
    const SDL_Color bars = cornerColour(picture.get());
    if (renderer) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.get());
        if (!texture) return failed("texture");
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &area);
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(texture);
        return true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return failed("window surface");
    // Smooth scaling wants both in one 32-bit format: the window's.
    if (picture->format->format != surface->format->format) {
        picture.reset(SDL_ConvertSurface(picture.get(), surface->format, 0));
        if (!picture) return failed("conversion");
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, bars.r, bars.g, bars.b));
    SDL_Rect to = area;
    const bool scaled = area.w == picture->w && area.h == picture->h
                            ? SDL_BlitSurface(picture.get(), nullptr, surface, &to) == 0
                            : SDL_SoftStretchLinear(picture.get(), nullptr, surface, &to) == 0;
    if (!scaled) return failed("scaling");
    if (SDL_UpdateWindowSurface(window) != 0) return failed("present");
    return true;
}

// Whether the surface's pixels are 32 bits of blue, green, red and a fourth byte, as the
// mapped picture's are.
bool takesPictureBytes(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

}  // namespace

bool presentFirstFrame(SDL_Window* window, SDL_Renderer* renderer, const std::string& path, const Letterbox& box) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    const SDL_Rect area = designArea(box);
    if (renderer) return presentRead(window, renderer, path, area);
    // As the software compositor does: the window's pixels go straight to the display.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::optional<MappedPicture> picture = MappedPicture::open(path);
    if (!picture) return presentRead(window, renderer, path, area);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return failed("window surface");
    SDL_Rect to{0, 0, surface->w, surface->h};
    if (!takesPictureBytes(surface) || !SDL_IntersectRect(&area, &to, &to) || to.w != area.w || to.h != area.h)
        return presentRead(window, renderer, path, area);
    // The bars, in the colour of the picture's top left pixel.
    const uint32_t corner = MappedPicture::pixel(picture->row(0), 0);
    const uint32_t bars = SDL_MapRGB(surface->format, uint8_t(corner >> 16), uint8_t(corner >> 8), uint8_t(corner));
    const SDL_Rect sides[] = {{0, 0, surface->w, area.y},
                              {0, area.y + area.h, surface->w, surface->h - area.y - area.h},
                              {0, area.y, area.x, area.h},
                              {area.x + area.w, area.y, surface->w - area.x - area.w, area.h}};
    for (const SDL_Rect& side : sides)
        if (side.w > 0 && side.h > 0) SDL_FillRect(surface, &side, bars);
    auto* pixels = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(area.y) * surface->pitch + ptrdiff_t(area.x) * 4;
    scalePicture(*picture, reinterpret_cast<uint32_t*>(pixels), surface->pitch, area.w, area.h);
    if (SDL_UpdateWindowSurface(window) != 0) return failed("present");
    return true;
}

}  // namespace ll
