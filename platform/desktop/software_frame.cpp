// software_frame.cpp - a CPU-composited frame, its changed rectangles copied into the window.
#include "platform/desktop/software_frame.h"

#include "engine/services/log.h"

#include <string>

namespace ll {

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
