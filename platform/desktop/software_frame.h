// software_frame.h - the window compositor for machines without a GPU: the engine's software
// compositor redraws only what changed, straight into the window's surface (which keeps the
// frame between draws), and only the changed rectangles are sent to the display. A surface of
// a pixel format the compositor cannot write (not a 32-bit RGB one) gets the frame from an image
// of its own, converted rectangle by rectangle.
// Depends on: window_compositor.h, engine/render (software compositor, sprite cache, image).
#pragma once

#include "engine/core/image.h"
#include "engine/render/software_compositor.h"
#include "engine/render/sprite_cache.h"
#include "platform/desktop/window_compositor.h"

#include <vector>

namespace ll {

class SoftwareFrame final : public WindowCompositor {
public:
    // Draws into `window`'s surface (SDL_GetWindowSurface); no renderer may exist for it.
    SoftwareFrame(SDL_Window* window, const FontSet* fonts);
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    bool draw(const DrawList& list, const Letterbox& box) override;
    void present() override;
    void invalidate() override { m_compositor.invalidate(); }
    void clear() override;
    const char* kind() const override { return "software"; }

    // The rectangles the last draw() changed, in window pixels.
    const std::vector<SDL_Rect>& changed() const { return m_changed; }
    const SpriteCache& sprites() const override { return m_sprites; }

private:
    SDL_Window* m_window;
    const FontSet* m_fonts;
    SpriteCache m_sprites{kSpriteBudget};
    IncrementalCompositor m_compositor;
    SDL_Surface* m_surface = nullptr;  // the surface last drawn into, and its size
    int m_width = 0, m_height = 0;
    Image m_frame;  // only for a surface the compositor cannot draw into: premultiplied RGBA, opaque
    std::vector<SDL_Rect> m_changed;
};

}  // namespace ll
