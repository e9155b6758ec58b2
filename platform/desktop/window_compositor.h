// window_compositor.h - what draws the frames into the window: the GPU compositor on a GPU
// renderer, or the engine's software compositor writing into the window's own surface (a
// machine without a GPU, as under Xvfb).
//
// Both redraw only what changed since the frame before (engine/render/frame_damage.h): a frame
// that shows what the window shows draws nothing and is not presented. The software path also
// hands the window only the rectangles that changed; the GPU path keeps the frame in a texture
// of its own, redraws the changed rectangles into it and presents it whole.
// SDL's software renderer samples rotated and scaled textures without filtering and has no
// premultiplied blending, so without a GPU the frame is composited on the CPU exactly as the
// headless target does (anti-aliased, bilinear, the exact colour transform).
// Depends on: SDL2, engine/render/draw_list.h, platform/shared/letterbox.h.
#pragma once

#include "engine/render/draw_list.h"
#include "platform/shared/letterbox.h"

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace ll {

class FontSet;
class SpriteCache;

class WindowCompositor {
public:
    // Byte budget of the sprite cache, and of the textures on a GPU renderer, each: a few
    // screens' worth of the sprites at the window's size (a full screen of sprites at 1280 x 800
    // is some 8 MB).
    static constexpr size_t kSpriteBudget = size_t(16) << 20;

    // The GPU compositor when `renderer` is given (it must be accelerated and support
    // premultiplied blending, see TextureCache::supportsPremultiplied), else the software one
    // over `window`'s surface (then no renderer may exist for the window). Both must outlive
    // the compositor; `fonts` (may be null) draw text.
    static std::unique_ptr<WindowCompositor> make(SDL_Window* window, SDL_Renderer* renderer, const FontSet* fonts);

    virtual ~WindowCompositor() = default;
    // Draws the frame: the whole output filled with the list's background and the items drawn
    // into `box`'s design area, clipped to it; only what differs from the frame drawn before is
    // redrawn. Returns false, having drawn nothing, when the frame is the one already drawn.
    // Does not present.
    virtual bool draw(const DrawList& list, const Letterbox& box) = 0;
    // Shows what the last draw() that returned true drew.
    virtual void present() = 0;
    // The next draw() redraws everything (the window's pixels were lost: exposed, resized).
    virtual void invalidate() = 0;
    // Drops every cached sprite and texture (before the graphics they came from are destroyed,
    // or after the renderer lost its textures); the next draw() redraws everything.
    virtual void clear() = 0;
    // "gpu" or "software", for the log.
    virtual const char* kind() const = 0;
    // The sprites it keeps.
    virtual const SpriteCache& sprites() const = 0;
};

}  // namespace ll
