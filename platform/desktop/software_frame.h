// software_frame.h - the window compositor for renderers without a GPU: the engine's software
// compositor draws the frame into an image the size of the window's pixels, which is uploaded
// into one streaming texture and copied to the window.
// Depends on: window_compositor.h, engine/render (software compositor, sprite cache, image).
#pragma once

#include "engine/render/image.h"
#include "engine/render/sprite_cache.h"
#include "platform/desktop/window_compositor.h"

namespace ll {

class SoftwareFrame final : public WindowCompositor {
public:
    SoftwareFrame(SDL_Renderer* renderer, const FontSet* fonts);
    ~SoftwareFrame() override;
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    void draw(const DrawList& list, const Letterbox& box) override;
    void clear() override;
    const char* kind() const override { return "software"; }

private:
    SDL_Renderer* m_renderer;
    const FontSet* m_fonts;
    SpriteCache m_sprites{kSpriteBudget};
    Image m_frame;
    SDL_Texture* m_texture = nullptr;  // m_frame's size, remade when the window's size changes
};

}  // namespace ll
