// software_frame.cpp - a CPU-composited frame drawn into the window's surface.
#include "platform/desktop/software_frame.h"

#include "engine/core/log.h"

#include <cstring>
#include <string>

namespace ll {

namespace {

// Whether the compositor can draw straight into pixels of `format`, and in which byte order:
// the 32-bit formats windows have in practice, the compositor's own order (r, g, b, a in memory:
// the packed ABGR8888 of a little-endian machine) or red and blue swapped (XRGB and ARGB, as X
// servers give).
bool drawsInto(uint32_t format, bool& redBlueSwapped) {
    redBlueSwapped = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
    return redBlueSwapped || format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
}

}  // namespace

SoftwareFrame::SoftwareFrame(SDL_Window* window, const FontSet* fonts) : m_window(window), m_fonts(fonts) {
    // The window's pixels go straight to the display, not through an emulated GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool SoftwareFrame::draw(const DrawList& list, const Letterbox& box) {
    m_changed.clear();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) {
        logLine(std::string("desktop: the window has no surface to draw into: ") + SDL_GetError());
        return false;
    }
    bool swapped = false;
    const bool direct = drawsInto(surface->format->format, swapped);
    // A new surface (the window resized, or first drawn) holds none of the frame.
    if (surface != m_surface || surface->w != m_width || surface->h != m_height) {
        m_surface = surface;
        m_width = surface->w;
        m_height = surface->h;
        m_frame = direct ? Image{} : Image::blank(surface->w, surface->h);
        // Sprites in the surface's own order are copied into it as they are.
        m_sprites.setRedBlueSwapped(direct && swapped);
        m_compositor.invalidate();
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        logLine(std::string("desktop: could not lock the window's surface: ") + SDL_GetError());
        return false;
    }
    const PixelTarget target = direct ? PixelTarget{static_cast<uint8_t*>(surface->pixels), surface->w, surface->h,
                                                    size_t(surface->pitch), swapped}
                                      : PixelTarget(m_frame);
    bool ok = true;
    for (const PixelRect& r : m_compositor.draw(list, target, box.scale, box.offset, m_sprites, m_fonts)) {
        const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        // Any other format: the frame is kept in an image of its own and converted. Opaque, so
        // premultiplied and straight colour are the same.
        if (!direct && SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, m_frame.pixel(r.x0, r.y0),
                                         m_frame.width * 4, surface->format->format,
                                         static_cast<uint8_t*>(surface->pixels) + size_t(r.y0) * size_t(surface->pitch) +
                                             size_t(r.x0) * surface->format->BytesPerPixel,
                                         surface->pitch) != 0) {
            logLine(std::string("desktop: could not copy the frame into the window: ") + SDL_GetError());
            m_compositor.invalidate();
            ok = false;
            break;
        }
        m_changed.push_back(rect);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!ok) m_changed.clear();
    return !m_changed.empty();
}

void SoftwareFrame::present() {
    if (!m_changed.empty()) SDL_UpdateWindowSurfaceRects(m_window, m_changed.data(), int(m_changed.size()));
}

void SoftwareFrame::clear() {
    m_sprites.clear();
    m_compositor.invalidate();
}

}  // namespace ll
