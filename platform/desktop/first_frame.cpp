// first_frame.cpp - the picture of the first frame, scaled into the window and presented.
#include "platform/desktop/first_frame.h"

#include "engine/services/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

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

}  // namespace

bool presentFirstFrame(SDL_Window* window, SDL_Renderer* renderer, const std::string& path, const Letterbox& box) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    SurfacePtr picture(SDL_LoadBMP(path.c_str()));
    if (!picture) return failed(path);
    const SDL_Color bars = cornerColour(picture.get());
    const SDL_Rect area = designArea(box);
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
    // As the software compositor does: the window's pixels go straight to the display.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return failed("window surface");
    // Smooth scaling wants both in one 32-bit format: the window's (usually the picture's own).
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

}  // namespace ll
