// gpu_compositor.h - draws a frame's draw list with SDL_Renderer: each item's sprite as a
// textured quad through SDL_RenderGeometry, so that rotation and scale cost nothing extra.
//
// Like the software compositor (engine/render/software_compositor.h), a graphic is rasterized
// at the scale of its matrix times the view scale (the sprite cache groups scales in steps and
// settles on the exact scale of still pictures), and placed with what remains of the matrix:
// close to a pure translation it lands on whole pixels, so still pictures are pixel-exact.
// Alpha and the colour transform's multipliers go in the vertex colour; its add terms (the
// white flash of the photo transition) are a second, additive pass of the sprite's white
// silhouette at the same place, which gives alpha * (colour * mul + add) over the background.
// (The software compositor clamps colour * mul + add to white before blending; where a flash
// passes over a half-transparent edge this draws that edge a little brighter.) The alpha add
// term is not drawn. Items are clipped to the design area, so the bars keep the background.
// The frame is kept in a target texture the size of the output: only the rectangles that changed
// since the frame before are drawn again into it (the items that touch them, clipped to them),
// and it is copied to the output whole. Where the renderer has no target textures, every
// changed frame is drawn whole.
// Depends on: SDL2, window_compositor.h, texture_cache.h, engine/render (sprite cache).
#pragma once

#include "engine/render/frame_damage.h"
#include "engine/render/sprite_cache.h"
#include "platform/desktop/texture_cache.h"
#include "platform/desktop/window_compositor.h"

namespace ll {

class FontSet;

class GpuCompositor final : public WindowCompositor {
public:
    // Draws on `renderer`, which must outlive the compositor and support premultiplied blending
    // (TextureCache::supportsPremultiplied); `fonts` (may be null) draw text.
    GpuCompositor(SDL_Renderer* renderer, const FontSet* fonts, size_t budget = kSpriteBudget);

    ~GpuCompositor() override;
    GpuCompositor(const GpuCompositor&) = delete;
    GpuCompositor& operator=(const GpuCompositor&) = delete;

    // Textures not drawn in this frame may be evicted at its end.
    bool draw(const DrawList& list, const Letterbox& box) override;
    void present() override { SDL_RenderPresent(m_renderer); }
    void invalidate() override { m_damage.invalidate(); }
    void clear() override;
    const char* kind() const override { return "gpu"; }

    const SpriteCache& sprites() const override { return m_sprites; }
    const TextureCache& textures() const { return m_textures; }

private:
    // Draws the items of the current frame that touch `rect`, clipped to it, over its background.
    void drawRect(const PixelRect& rect);
    void drawQuad(SDL_Texture* texture, const Matrix& imageToPixels, int width, int height, SDL_Color colour);

    SDL_Renderer* m_renderer;
    const FontSet* m_fonts;
    SpriteCache m_sprites;
    TextureCache m_textures;
    DamageTracker m_damage;
    SDL_Texture* m_frame = nullptr;  // the output's size; null where target textures are missing
    int m_width = 0, m_height = 0;
};

}  // namespace ll
