// software_frame.cpp - a CPU-composited frame shown through one streaming texture.
#include "platform/desktop/software_frame.h"

#include "engine/render/software_compositor.h"
#include "engine/services/log.h"

#include <string>

namespace ll {

SoftwareFrame::SoftwareFrame(SDL_Renderer* renderer, const FontSet* fonts) : m_renderer(renderer), m_fonts(fonts) {}

SoftwareFrame::~SoftwareFrame() {
    if (m_texture) SDL_DestroyTexture(m_texture);
}

void SoftwareFrame::draw(const DrawList& list, const Letterbox& box) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    if (width <= 0 || height <= 0) return;
    if (!m_texture || m_frame.width != width || m_frame.height != height) {
        if (m_texture) SDL_DestroyTexture(m_texture);
        m_frame = Image::blank(width, height);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!m_texture) {
            logLine(std::string("desktop: could not make the frame texture: ") + SDL_GetError());
            return;
        }
        // The frame is opaque: the background fills it before anything is drawn.
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    }
    composite(list, m_frame, box.scale, box.offset, m_sprites, m_fonts);
    SDL_UpdateTexture(m_texture, nullptr, m_frame.rgba.data(), width * 4);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
}

void SoftwareFrame::clear() {
    m_sprites.clear();
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
}

}  // namespace ll
