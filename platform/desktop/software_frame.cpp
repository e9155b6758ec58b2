// software_frame.cpp - a CPU-composited frame, its changed rectangles copied into the window.
#include "platform/desktop/software_frame.h"

#include "engine/services/log.h"

#include <cstring>
#include <string>

namespace ll {

namespace {

// Copies rectangle `r` of the frame into window pixels of `format` at `to` (rows `pitch` bytes
// apart), for the 32-bit formats windows have in practice: the frame's own byte order as it
// stands, or red and blue swapped (XRGB and ARGB, as X servers give). SDL's general converter
// takes several times as long per pixel. Returns false, having copied nothing, for any other
// format.
bool copyRows(const Image& frame, const PixelRect& r, uint32_t format, uint8_t* to, int pitch) {
    // The frame's bytes are r, g, b, a: the packed ABGR8888 of a little-endian machine.
    const bool same = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
    const bool swapped = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
    if (!same && !swapped) return false;
    const size_t width = size_t(r.x1 - r.x0);
    for (int y = r.y0; y < r.y1; ++y, to += pitch) {
        const uint8_t* from = frame.pixel(r.x0, y);
        if (same) {
            std::memcpy(to, from, width * 4);
            continue;
        }
        for (size_t i = 0; i < width; ++i) {
            uint32_t px;
            std::memcpy(&px, from + 4 * i, 4);
            px = (px & 0xFF00FF00u) | ((px & 0xFFu) << 16) | ((px >> 16) & 0xFFu);
            std::memcpy(to + 4 * i, &px, 4);
        }
    }
    return true;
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
    if (m_frame.width != surface->w || m_frame.height != surface->h) {
        m_frame = Image::blank(surface->w, surface->h);
        m_compositor.invalidate();
    }
    for (const PixelRect& r : m_compositor.draw(list, m_frame, box.scale, box.offset, m_sprites, m_fonts)) {
        const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        uint8_t* to = static_cast<uint8_t*>(surface->pixels) + size_t(r.y0) * size_t(surface->pitch) +
                      size_t(r.x0) * surface->format->BytesPerPixel;
        if (copyRows(m_frame, r, surface->format->format, to, surface->pitch)) {
            m_changed.push_back(rect);
            continue;
        }
        // Opaque, so premultiplied and straight colour are the same.
        if (SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, m_frame.pixel(r.x0, r.y0), m_frame.width * 4,
                              surface->format->format, to, surface->pitch) != 0) {
            logLine(std::string("desktop: could not copy the frame into the window: ") + SDL_GetError());
            m_compositor.invalidate();
            return false;
        }
        m_changed.push_back(rect);
    }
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
